/*
 * Collects property names from Reflectable descriptor tables, the object's own class first and
 * then its superclasses in the order superclassProperties() gives them, and turns a null Value
 * into an empty one.
 */
#include "app/ui/CRBoostObject.h"

#include <span>

namespace CRBoost::object {

namespace {

void appendNames(std::span<const PropertyDescriptor> properties, std::vector<std::string>& names) {
  for (const PropertyDescriptor& property : properties) names.emplace_back(property.name);
}

}  // namespace

std::vector<std::string> propertyList(const Reflectable& object) {
  std::vector<std::string> names;
  appendNames(object.descriptors(), names);
  return names;
}

std::vector<std::string> propertyListWalkToAncestor(const Reflectable& object,
                                                    std::type_index ancestor) {
  // An object whose exact type is the ancestor gives no names, not even its own.
  if (std::type_index(typeid(object)) == ancestor) return {};
  std::vector<std::string> names = propertyList(object);
  for (const ClassProperties& superclass : object.superclassProperties()) {
    // Stops before the ancestor's table, so its properties are left out.
    if (superclass.type == ancestor) break;
    appendNames(superclass.properties, names);
  }
  return names;
}

platform::Value nullToNil(const platform::Value& value) {
  return value.isNull() ? platform::Value() : value;
}

}  // namespace CRBoost::object
