// Reflectable: an object whose own class declares its properties in a descriptor table, so that
// CommonTools can fill it from a server dictionary by name. BaseDomain (the entities) and
// Pagination derive from it.
//
//   class Pagination final : public Reflectable {
//    public:
//     static constexpr std::string_view kClassName = "Pagination";
//     static std::span<const PropertyDescriptor> properties();
//     std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
//   };
#pragma once

#include <span>

#include "app/model/PropertyDescriptor.h"
#include "platform/foundation/Value.h"

class Reflectable : public platform::Object {
 public:
  // The properties the object's own class declares (not inherited ones), in declaration order.
  virtual std::span<const PropertyDescriptor> descriptors() const = 0;
};
