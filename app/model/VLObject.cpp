/*
 * Copies VLObject subclasses and moves them to and from JSON by walking each class's descriptor
 * table through the descriptors' get and set. replacingObjects is the shared recursion: deepCopy
 * uses it to swap nested VLObjects for their deep copies, and propertyListForJSON to swap them for
 * their JSON dictionaries. jsonKeyFor asks the VLObjectDelegate hooks for each property's key,
 * both when writing and when loading. newObjectInstance is the virtual that gives copies and loads
 * an object of the receiver's class.
 */
#include "app/model/VLObject.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Uuid.h"

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace {

// The value with each VLObject in it replaced as `object` says, through lists and dictionaries.
template <typename Replace>
Value replacingObjects(const Value& value, const Replace& object) {
  // This is tested before lists and dictionaries, so a VLObject is replaced whole rather than
  // descended into.
  if (const auto nested = value.objectAs<VLObject>()) return object(*nested);
  if (value.isList()) {
    List list;
    // A list is rebuilt element by element, and its order is kept.
    for (const Value& element : value.list()) list.push_back(replacingObjects(element, object));
    return list;
  }
  if (value.isDictionary()) {
    Dictionary dictionary;
    for (const auto& [key, member] : value.dictionary()) {
      dictionary.set(key, replacingObjects(member, object));
    }
    return dictionary;
  }
  // Any other value, such as a text, a number or an absent value, comes back as it was.
  return value;
}

}  // namespace

std::shared_ptr<VLObject> VLObject::newObjectInstance() const {
  return std::make_shared<VLObject>();
}

std::shared_ptr<VLObject> VLObject::shallowCopy() const {
  std::shared_ptr<VLObject> copy = newObjectInstance();
  // A Value member passes through get and set as it is, so the copy and the original share what
  // those Values refer to.
  for (const PropertyDescriptor& property : descriptors()) property.set(*copy, property.get(*this));
  return copy;
}

std::shared_ptr<VLObject> VLObject::deepCopy() const {
  std::shared_ptr<VLObject> copy = newObjectInstance();
  for (const PropertyDescriptor& property : descriptors()) {
    // The "uuid" property gets a new Uuid instead of the original's. Every other property is
    // rebuilt with each nested VLObject replaced by its own deepCopy, recursively.
    const Value copied = property.name == kUuidProperty
                             ? Value(platform::Uuid::make())
                             : replacingObjects(property.get(*this), [](const VLObject& nested) {
                                 return Value(nested.deepCopy());
                               });
    property.set(*copy, copied);
  }
  return copy;
}

Dictionary VLObject::propertyListForJSON() const {
  Dictionary json;
  for (const PropertyDescriptor& property : descriptors()) {
    const std::string key = jsonKeyFor(property.name);
    const Value value = property.get(*this);
    // An omitted property (empty key) and an absent value are skipped, so they are left out of the
    // JSON rather than written as null.
    if (key.empty() || value.isAbsent()) continue;
    json.set(key, replacingObjects(value, [](const VLObject& nested) {
               return Value(nested.propertyListForJSON());
             }));
  }
  return json;
}

std::string VLObject::dumpValueToJSON() const {
  return platform::Json::write(propertyListForJSON());
}

void VLObject::loadValueFromJSON(const Dictionary& json) {
  for (const PropertyDescriptor& property : descriptors()) {
    const std::string key = jsonKeyFor(property.name);
    const Value* given = key.empty() ? nullptr : json.find(key);
    // A missing key or a null value leaves the property's current value.
    if (given == nullptr || given->isNil()) continue;
    const auto held = property.get(*this).objectAs<VLObject>();
    // When the property holds a VLObject and the JSON gives an object, a new instance of the held
    // object's class is loaded from it and replaces the held one. Anything else, a list included,
    // is stored as given.
    if (held && given->isDictionary()) {
      std::shared_ptr<VLObject> loaded = held->newObjectInstance();
      loaded->loadValueFromJSON(given->dictionary());
      property.set(*this, Value(loaded));
    } else {
      property.set(*this, *given);
    }
  }
}

std::string VLObject::jsonKeyFor(std::string_view property) const {
  // Both hooks run again on every lookup. Omission is checked first, so an omitted property stays
  // out even if the mapping names it. With the mapping {{"identifier","id"}}, "identifier" gives
  // "id" and "name" stays "name".
  const std::vector<std::string> omitted = propertiesOmittedFromJSON();
  if (std::ranges::find(omitted, property) != omitted.end()) return {};
  const std::map<std::string, std::string> mapping = propertyMappingForJSON();
  const auto mapped = mapping.find(std::string(property));
  return mapped == mapping.end() ? std::string(property) : mapped->second;
}
