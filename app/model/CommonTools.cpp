#include "app/model/CommonTools.h"

#include <cstddef>
#include <string_view>
#include <utility>

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace {

constexpr std::string_view kSkippedProperty = "description";

// Finds members by name, each search starting after the previous hit: servers send members in
// the order the classes declare them, so a whole fill is close to one pass over the dictionary.
class MemberFinder {
 public:
  explicit MemberFinder(const Dictionary& attributes)
      : entries_(attributes.begin()), count_(attributes.size()) {}

  const Value* find(std::string_view name) {
    std::size_t index = next_;
    for (std::size_t tried = 0; tried < count_; ++tried, ++index) {
      if (index == count_) index = 0;
      if (entries_[index].first == name) {
        next_ = index + 1;
        return &entries_[index].second;
      }
    }
    return nullptr;
  }

 private:
  Dictionary::const_iterator entries_;
  std::size_t count_ = 0;
  std::size_t next_ = 0;
};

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
  MemberFinder finder(attributes);
  for (const PropertyDescriptor& property : object.descriptors()) {
    if (property.name == kSkippedProperty) continue;
    const Value* value = finder.find(property.name);
    if (value == nullptr || value->isNil()) continue;
    store(property, *value, object);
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
  List objects;
  objects.reserve(value.list().size());
  for (const Value& element : value.list()) {
    if (!element.isDictionary()) continue;
    if (auto object = initWithAttribute(element.dictionary(), cls)) objects.emplace_back(object);
  }
  return Value(std::move(objects));
}
