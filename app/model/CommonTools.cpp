#include "app/model/CommonTools.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/foundation/KeyIndex.h"

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace {

constexpr std::string_view kSkippedProperty = "description";

// An index of the property names of a class's descriptor table, made the first time the class
// is filled on this thread; none for a table too large for one.
const platform::KeyIndex* propertyIndex(std::span<const PropertyDescriptor> properties) {
  struct Indexed {
    const PropertyDescriptor* table;
    std::optional<platform::KeyIndex> index;
  };
  // A few dozen classes at most: a list searched by address beats a hash of it.
  thread_local std::deque<Indexed> indexes;
  auto found = std::ranges::find(indexes, properties.data(), &Indexed::table);
  if (found == indexes.end()) {
    platform::KeyIndex index;
    bool fits = true;
    for (std::size_t i = 0; fits && i < properties.size(); ++i) {
      fits = index.add(properties[i].name, i);
    }
    indexes.push_back({properties.data(), fits ? std::optional(index) : std::nullopt});
    found = std::prev(indexes.end());
  }
  return found->index ? &*found->index : nullptr;
}

void store(const PropertyDescriptor& property, const Value& value, Reflectable& object) {
  if (property.isNumeric() && (value.isDictionary() || value.isList())) return;
  if (property.kind == PropertyKind::Number && !value.isNumber()) {
    property.set(object, Value(value.doubleValue()));
    return;
  }
  property.set(object, value);
}

}  // namespace

Dictionary CommonTools::getPropertys(const Reflectable& object) {
  List names;
  List attributes;
  for (const PropertyDescriptor& property : object.descriptors()) {
    names.emplace_back(property.name);
    attributes.emplace_back(property.attributes());
  }
  return {{"names", std::move(names)}, {"attributes", std::move(attributes)}};
}

void CommonTools::initWithAttribute(const Dictionary& attributes, Reflectable& object) {
  const std::span<const PropertyDescriptor> properties = object.descriptors();
  const platform::KeyIndex* index = propertyIndex(properties);
  // Each property is filled from its own member, so walking the members, with the class's names
  // indexed, fills the same as walking the properties; it reads the reply once, in its order.
  for (const auto& [member, value] : attributes) {
    const std::string_view key = member;
    if (value.isNil() || key == kSkippedProperty) continue;
    const PropertyDescriptor* property = nullptr;
    if (index != nullptr) {
      const auto nameAt = [&properties](std::size_t i) { return properties[i].name; };
      if (const auto at = index->find(key, nameAt)) property = &properties[*at];
    } else {
      const auto named = std::ranges::find(properties, key, &PropertyDescriptor::name);
      if (named != properties.end()) property = &*named;
    }
    if (property != nullptr) store(*property, value, object);
  }
}

std::shared_ptr<Reflectable> CommonTools::initWithAttribute(const Dictionary& attributes,
                                                            const ObjClass& cls) {
  std::shared_ptr<Reflectable> object = cls.create();
  if (object == nullptr) return nullptr;
  if (cls.isBaseDomain()) {
    static_cast<BaseDomain&>(*object).initWithAttribute(attributes);
  } else {
    initWithAttribute(attributes, *object);
  }
  return object;
}

Value CommonTools::initArrayWithAttributes(const Value& value, const ObjClass& cls) {
  if (value.isNil()) return {};
  if (cls.isNil()) return value;
  if (value.isDictionary()) return Value(initWithAttribute(value.dictionary(), cls));
  if (!value.isList()) return {};
  if (value.list().empty()) return value;  // already the empty list it would make
  List objects;
  objects.reserve(value.list().size());
  for (const Value& element : value.list()) {
    if (!element.isDictionary()) continue;
    if (auto object = initWithAttribute(element.dictionary(), cls)) objects.emplace_back(object);
  }
  return Value(std::move(objects));
}
