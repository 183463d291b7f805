#include "app/model/CommonTools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/model/BaseDomain.h"
#include "app/model/ObjClass.h"
#include "app/net/Pagination.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Value.h"

namespace {

using platform::Dictionary;
using platform::Value;

Value json(std::string_view text) {
  return platform::Json::parse(text).value_or(Value());
}

// The mapped object of the classic example: an id declared as text, a description, a distance
// declared as a number object.
class Sample final : public Reflectable {
 public:
  static constexpr std::string_view kClassName = "Sample";
  Value id;
  Value description_;
  Value distance;

  static std::span<const PropertyDescriptor> properties() {
    static constexpr PropertyDescriptor kProperties[] = {
        property<&Sample::id>("id", PropertyKind::Text),
        property<&Sample::description_>("description", PropertyKind::Text),
        property<&Sample::distance>("distance", PropertyKind::Number),
    };
    return kProperties;
  }
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
};

// One property of every kind, each starting from a value the fill must be seen to keep.
class Kinds final : public Reflectable {
 public:
  Value text = "kept";
  Value number = "kept";
  std::int64_t int64 = 99;
  int integer = 99;
  double real = 99;
  bool flag = true;
  Value entity = "kept";
  Value list = "kept";

  static std::span<const PropertyDescriptor> properties() {
    static constexpr PropertyDescriptor kProperties[] = {
        property<&Kinds::text>("text", PropertyKind::Text),
        property<&Kinds::number>("number", PropertyKind::Number),
        property<&Kinds::int64>("int64", PropertyKind::Int64),
        property<&Kinds::integer>("integer", PropertyKind::Int),
        property<&Kinds::real>("real", PropertyKind::Double),
        property<&Kinds::flag>("flag", PropertyKind::Bool),
        property<&Kinds::entity>("entity", PropertyKind::Entity, Sample::kClassName),
        property<&Kinds::list>("list", PropertyKind::List),
    };
    return kProperties;
  }
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
};

// An entity that fills itself and converts its nested member, as the real entities do.
class Holder final : public BaseDomain {
 public:
  static constexpr std::string_view kClassName = "Holder";
  Value sample;

  static std::span<const PropertyDescriptor> properties() {
    static constexpr PropertyDescriptor kProperties[] = {
        property<&Holder::sample>("sample", PropertyKind::Entity, Sample::kClassName),
    };
    return kProperties;
  }
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
  void initWithAttribute(const Dictionary& attributes) override {
    CommonTools::initWithAttribute(attributes, *this);
    sample = CommonTools::initArrayWithAttributes(sample, ObjClass::of<Sample>());
  }
};

Value propertyValue(const Reflectable& object, std::string_view name) {
  for (const PropertyDescriptor& property : object.descriptors()) {
    if (property.name == name) return property.get(object);
  }
  return {};
}

TEST(CommonToolsTest, FillsByNameSkipsDescriptionAndIgnoresUnknownKeys) {
  Sample sample;
  CommonTools::initWithAttribute(
      json(R"({"id": 7, "description": "a text", "distance": "3.5", "unknown": 1})").dictionary(),
      sample);

  EXPECT_EQ(platform::Json::write(sample.id), "7");  // a number, although declared as text
  EXPECT_TRUE(sample.description_.isAbsent());
  EXPECT_EQ(platform::Json::write(sample.distance), "3.5");  // a number made from the text
}

// Objects of one class one after another, their members in changing orders, shifted by unknown
// keys, or under a key one byte away from the property another object had at that place.
TEST(CommonToolsTest, ObjectsOfAClassFillByNameWhateverTheirMemberOrder) {
  const struct {
    const char* attributes;
    const char* id;  // JSON of the properties afterwards
    const char* distance;
  } objects[] = {
      {R"({"id": 1, "distance": 2})", "1", "2"},
      {R"({"distance": 3, "id": 4})", "4", "3"},
      {R"({"distance": 5, "ie": 6})", "null", "5"},
      {R"({"x": 0, "id": 7, "distance": 8})", "7", "8"},
      {R"({"id": 9})", "9", "null"},
  };
  for (const auto& object : objects) {
    Sample sample;
    CommonTools::initWithAttribute(json(object.attributes).dictionary(), sample);
    EXPECT_EQ(platform::Json::write(sample.id), object.id) << object.attributes;
    EXPECT_EQ(platform::Json::write(sample.distance), object.distance) << object.attributes;
  }
}

struct FillCase {
  const char* property;
  const char* member;    // the JSON the server sends for it; nullptr: no such member
  const char* expected;  // JSON of the property afterwards
};

class FillRuleTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillRuleTest, StoresByDeclaredKind) {
  const FillCase& c = GetParam();
  Dictionary attributes;
  if (c.member != nullptr) attributes.set(c.property, json(c.member));
  Kinds kinds;
  CommonTools::initWithAttribute(attributes, kinds);
  EXPECT_EQ(platform::Json::write(propertyValue(kinds, c.property)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FillRuleTest,
    ::testing::Values(
        // A missing or null member keeps the property's value.
        FillCase{"text", nullptr, R"("kept")"}, FillCase{"text", "null", R"("kept")"},
        FillCase{"int64", "null", "99"},
        // Declared as text: whatever was parsed, unchanged.
        FillCase{"text", "7", "7"}, FillCase{"text", R"("x")", R"("x")"},
        FillCase{"text", R"({"a":1})", R"({"a":1})"},
        // Declared as a number object: numbers unchanged, anything else its double value,
        // dictionaries and lists ignored.
        FillCase{"number", "7", "7"}, FillCase{"number", "true", "true"},
        FillCase{"number", R"("12.5")", "12.5"}, FillCase{"number", R"("abc")", "0.0"},
        FillCase{"number", R"({"a":1})", R"("kept")"}, FillCase{"number", "[1]", R"("kept")"},
        // Scalars: the value's own conversion; dictionaries and lists ignored.
        FillCase{"int64", R"("42")", "42"}, FillCase{"int64", "3.9", "3"},
        FillCase{"int64", "true", "1"}, FillCase{"int64", R"({"a":1})", "99"},
        FillCase{"integer", R"("-5")", "-5"}, FillCase{"real", R"("2.5")", "2.5"},
        FillCase{"real", "[2]", "99.0"}, FillCase{"flag", "0", "false"},
        FillCase{"flag", R"("1")", "true"},
        // Entities and lists hold the parsed value until their owner converts it.
        FillCase{"entity", R"({"id":1})", R"({"id":1})"}, FillCase{"list", "[1,2]", "[1,2]"}));

TEST(CommonToolsTest, GetPropertysListsOwnPropertiesWithTypeAttributes) {
  const Dictionary properties = CommonTools::getPropertys(Kinds());

  EXPECT_EQ(platform::Json::write(Value(properties)),
            R"({"names":["text","number","int64","integer","real","flag","entity","list"],)"
            R"("attributes":["T@\"NSString\",&,N,V_text","T@\"NSNumber\",&,N,V_number",)"
            R"("Tq,N,V_int64","Ti,N,V_integer","Td,N,V_real","TB,N,V_flag",)"
            R"("T@\"Sample\",&,N,V_entity","T@\"NSArray\",&,N,V_list"]})");
}

TEST(CommonToolsTest, GetPropertysOfAnEntityLeavesOutInheritedOnes) {
  EXPECT_EQ(CommonTools::getPropertys(BaseDomain())["names"].count(), 0U);
  EXPECT_EQ(platform::Json::write(CommonTools::getPropertys(Holder())["names"]), R"(["sample"])");
}

TEST(CommonToolsTest, EntityClassIsMadeByItsOwnInitWithAttribute) {
  auto holder = std::dynamic_pointer_cast<Holder>(CommonTools::initWithAttribute(
      json(R"({"sample": {"id": "s1"}})").dictionary(), ObjClass::of<Holder>()));

  ASSERT_NE(holder, nullptr);
  auto sample = holder->sample.objectAs<Sample>();
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->id, Value("s1"));
}

TEST(CommonToolsTest, OtherClassIsFilledByTheRules) {
  auto pagination = std::dynamic_pointer_cast<Pagination>(CommonTools::initWithAttribute(
      json(R"({"page": 2, "rows": "10", "total": 25, "totalPage": 3})").dictionary(),
      ObjClass::of<Pagination>()));

  ASSERT_NE(pagination, nullptr);
  EXPECT_EQ(pagination->page, 2);
  EXPECT_EQ(pagination->rows, 10);
  EXPECT_EQ(pagination->total, 25);
  EXPECT_EQ(pagination->totalPage, 3);
}

TEST(CommonToolsTest, ClassThatMakesNoObjectsGivesNone) {
  EXPECT_EQ(CommonTools::initWithAttribute(Dictionary(), ObjClass::array()), nullptr);
  EXPECT_EQ(CommonTools::initWithAttribute(Dictionary(), ObjClass()), nullptr);
}

struct ArrayCase {
  const char* name;
  const char* value;  // nullptr: no value
  bool withClass;
  const char* expectedIds;  // JSON list of the mapped objects' ids, or the value given back
};

class InitArrayTest : public ::testing::TestWithParam<ArrayCase> {};

// The ids of the mapped Samples, or the value itself when nothing was mapped.
Value mappedIds(const Value& result) {
  if (auto sample = result.objectAs<Sample>()) return platform::List{sample->id};
  if (!result.isList() || result.list().empty() || !result.at(0).isObject()) return result;
  platform::List ids;
  for (const Value& element : result.list()) ids.push_back(element.objectAs<Sample>()->id);
  return ids;
}

TEST_P(InitArrayTest, MapsByShapeOfValue) {
  const ArrayCase& c = GetParam();
  const Value value = c.value != nullptr ? json(c.value) : Value();
  const Value result = CommonTools::initArrayWithAttributes(
      value, c.withClass ? ObjClass::of<Sample>() : ObjClass());
  EXPECT_EQ(platform::Json::write(mappedIds(result)), c.expectedIds);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, InitArrayTest,
    ::testing::Values(ArrayCase{"NoValue", nullptr, true, "null"},
                      ArrayCase{"Null", "null", true, "null"},
                      ArrayCase{"NoClass", R"([{"id":1}])", false, R"([{"id":1}])"},
                      ArrayCase{"ListInOrder", R"([{"id":"a"},{"id":"b"}])", true, R"(["a","b"])"},
                      ArrayCase{"Dictionary", R"({"id":"a"})", true, R"(["a"])"},
                      ArrayCase{"ListSkipsNonDictionaries", R"([1,{"id":"a"},"x",[]])", true,
                                R"(["a"])"},
                      ArrayCase{"TextWhereObjectBelongs", R"("x")", true, "null"},
                      ArrayCase{"NumberWhereObjectBelongs", "5", true, "null"},
                      ArrayCase{"EmptyList", "[]", true, "[]"}),
    [](const ::testing::TestParamInfo<ArrayCase>& param) { return std::string(param.param.name); });

}  // namespace
