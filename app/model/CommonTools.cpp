#include "app/model/CommonTools.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/KeyIndex.h"

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace {

constexpr std::string_view kSkippedProperty = "description";
// Member positions whose property is remembered, per class: more than any entity has.
constexpr std::size_t kRememberedPositions = 256;

// Finds a class's properties by member name. Replies list the members of every object of a class
// in one order, so the property the previous object had at a member's position is tried first;
// then an index of the class's names (a search for a class too large for one).
class PropertyFinder final {
 public:
  explicit PropertyFinder(std::span<const PropertyDescriptor> properties)
      : properties_(properties) {
    platform::KeyIndex index;
    for (std::size_t i = 0; i < properties.size(); ++i) {
      if (!index.add(properties[i].name, i)) return;
    }
    index_ = index;
  }

  const PropertyDescriptor* table() const { return properties_.data(); }

  const PropertyDescriptor* find(std::string_view key, std::size_t position) {
    if (position < lastAt_.size() && lastAt_[position] != 0) {
      const PropertyDescriptor& last = properties_[lastAt_[position] - 1U];
      if (platform::KeyIndex::same(last.name, key)) return &last;
    }
    const PropertyDescriptor* found = search(key);
    if (found != nullptr && position < kRememberedPositions) {
      if (position >= lastAt_.size()) lastAt_.resize(position + 1);
      lastAt_[position] = static_cast<std::uint32_t>(found - properties_.data()) + 1U;
    }
    return found;
  }

 private:
  const PropertyDescriptor* search(std::string_view key) const {
    if (index_) {
      const auto nameAt = [this](std::size_t i) { return properties_[i].name; };
      const auto at = index_->find(key, nameAt);
      return at ? &properties_[*at] : nullptr;
    }
    const auto named = std::ranges::find(properties_, key, &PropertyDescriptor::name);
    return named != properties_.end() ? &*named : nullptr;
  }

  std::span<const PropertyDescriptor> properties_;
  std::optional<platform::KeyIndex> index_;
  std::vector<std::uint32_t> lastAt_;  // property position + 1 by member position; 0 for none
};

// The finder of a class's descriptor table, made the first time the class is filled on this
// thread.
PropertyFinder& finderFor(std::span<const PropertyDescriptor> properties) {
  // A few dozen classes at most: a list searched by address beats a hash of it.
  thread_local std::deque<PropertyFinder> finders;
  auto found = std::ranges::find(finders, properties.data(), &PropertyFinder::table);
  return found != finders.end() ? *found : finders.emplace_back(properties);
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
  PropertyFinder& finder = finderFor(object.descriptors());
  // Each property is filled from its own member, so walking the members fills the same as
  // walking the properties; it reads the reply once, in its order.
  std::size_t position = 0;
  for (const auto& [member, value] : attributes) {
    const std::string_view key = member;
    const std::size_t at = position++;
    if (value.isNil() || key == kSkippedProperty) continue;
    if (const PropertyDescriptor* property = finder.find(key, at)) store(*property, value, object);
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
