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
//
// A walk up the class chain (the property lists of the CRBoost object helpers) reads each class's
// own table: the object's class first, then the classes superclassProperties() lists. Every
// entity keeps the empty default, since its superclasses (BaseDomain, Reflectable) declare no
// properties; a class that derives from one that does lists every superclass below Reflectable:
//
//   std::vector<ClassProperties> Van::superclassProperties() const {
//     return {ClassProperties::of<Truck>(), ClassProperties::of<BaseDomain>()};
//   }
#pragma once

#include <span>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "app/model/PropertyDescriptor.h"
#include "platform/foundation/Value.h"

// One class of an object's class chain and the properties it declares itself.
struct ClassProperties {
  std::type_index type;
  std::span<const PropertyDescriptor> properties;

  // A class with a static properties() table; a class without one declares none.
  template <class T>
  static ClassProperties of() {
    if constexpr (requires { T::properties(); }) {
      return {typeid(T), T::properties()};
    } else {
      return {typeid(T), {}};
    }
  }
};

class Reflectable : public platform::Object {
 public:
  // The properties the object's own class declares (not inherited ones), in declaration order.
  virtual std::span<const PropertyDescriptor> descriptors() const = 0;
  // The superclasses of the object's class below Reflectable, nearest first.
  virtual std::vector<ClassProperties> superclassProperties() const { return {}; }
};
