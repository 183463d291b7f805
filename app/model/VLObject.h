// VLObject: a base for value classes that copy themselves and go to and from JSON by the
// properties their own class declares (the descriptor tables the entities use). Nothing derives
// from it yet.
//
//   class Stop final : public VLObject {
//    public:
//     static std::span<const PropertyDescriptor> properties();    // "uuid", "name", "next"
//     std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
//     std::shared_ptr<VLObject> newObjectInstance() const override {
//       return std::make_shared<Stop>();
//     }
//     platform::Value uuid, name, next;
//   };
//   auto copy = stop->deepCopy();               // a new uuid; a nested VLObject copied too
//   std::string json = stop->dumpValueToJSON(); // {"uuid": "...", "name": "...", "next": {...}}
//
// A deep copy copies every property, a VLObject held by one (alone or in a list or dictionary)
// by its own deep copy, and gives each property named "uuid" a new UUID; a shallow copy shares
// what the properties hold. The JSON form holds each property not omitted and not absent under
// its mapped key (VLObjectDelegate), a nested VLObject as its own JSON form. Loading takes each
// such key that the JSON holds and that is not null; a property that holds a VLObject takes a
// JSON object as a new object of that class, loaded from it.
//
// Main thread.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "app/model/Reflectable.h"
#include "app/model/VLObjectDelegate.h"
#include "platform/foundation/Value.h"

class VLObject : public Reflectable, public VLObjectDelegate {
 public:
  static constexpr std::string_view kUuidProperty = "uuid";

  // The base declares no property.
  std::span<const PropertyDescriptor> descriptors() const override { return {}; }

  // A new, empty object of the receiver's class; each subclass makes its own.
  virtual std::shared_ptr<VLObject> newObjectInstance() const;

  std::shared_ptr<VLObject> shallowCopy() const;
  std::shared_ptr<VLObject> deepCopy() const;

  platform::Dictionary propertyListForJSON() const;
  std::string dumpValueToJSON() const;
  void loadValueFromJSON(const platform::Dictionary& json);

 private:
  // The JSON key of the property; empty when it is omitted.
  std::string jsonKeyFor(std::string_view property) const;
};
