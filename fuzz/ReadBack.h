// ReadBack: reads a value the way the screens, the stores and the server forms do (every
// conversion, the "%@" text, the JSON and property-list forms, and every property of a mapped
// entity), so that a fuzz target reaches what its input turns into, not only the parsing.
//
//   std::optional<Value> reply = Json::parse(text);
//   if (reply) fuzzing::readBack(*reply);
//
// Main thread only.
#pragma once

#include "app/model/Reflectable.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"

namespace fuzzing {

// Containers nest as deep as the JSON parser allows; a walk this deep already covers every kind
// of member, and the conversions above already walk the whole value.
inline constexpr int kMaxWalkDepth = 8;

inline void readMembers(const platform::Value& value, int depth);

inline void readConversions(const platform::Value& value) {
  static_cast<void>(value.integerValue());
  static_cast<void>(value.intValue());
  static_cast<void>(value.doubleValue());
  static_cast<void>(value.floatValue());
  static_cast<void>(value.boolValue());
  static_cast<void>(value.count());
  static_cast<void>(value.description());
  static_cast<void>(value == value);
}

inline void readObject(const platform::Object& object, int depth) {
  const auto* entity = dynamic_cast<const Reflectable*>(&object);
  if (entity == nullptr) return;
  for (const PropertyDescriptor& property : entity->descriptors()) {
    const platform::Value member = property.get(*entity);
    readConversions(member);
    readMembers(member, depth + 1);
  }
}

inline void readMembers(const platform::Value& value, int depth) {
  if (depth > kMaxWalkDepth) return;
  if (value.isObject() && value.object()) readObject(*value.object(), depth);
  for (const platform::Value& element : value.list()) {
    readConversions(element);
    readMembers(element, depth + 1);
  }
  for (const auto& [key, member] : value.dictionary()) {
    readConversions(member);
    readMembers(member, depth + 1);
  }
}

inline void readBack(const platform::Value& value) {
  readConversions(value);
  readMembers(value, 0);
  static_cast<void>(platform::Json::write(value));
  static_cast<void>(platform::PropertyList::toXml(value));
}

}  // namespace fuzzing
