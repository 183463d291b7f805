/*
 * Tests Value, which holds absence, null, bools, numbers, texts, bytes, lists, dictionaries or
 * shared objects, along with Dictionary. Table-driven cases pin down the numeric conversion of
 * texts and numbers, with saturation on overflow, and the description format of scalars and nested
 * containers. Further tests cover object identity, numeric equality across kinds, empty results
 * from typed access of another kind, UTF-16 counting, insertion-ordered dictionaries and copies
 * that stay independent when changed.
 */
#include "platform/foundation/Value.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Holds one expected result per accessor for a single value; name labels the case in test output.
struct ConversionCase {
  const char* name;
  Value value;
  std::int64_t integer;
  int intValue;
  double doubleValue;
  bool boolValue;
  std::string description;
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
  *out << c.name;
}

// In the number rows, doubles truncate toward zero and saturate, and NaN gives 0 yet is true.
// description prints the shortest form that reads back, with an exponent only for very large or
// small magnitudes (1e-05 and 1e+20, but 100000).
class ValueConversionTest : public testing::TestWithParam<ConversionCase> {};

// NanSensitiveDoubleEq lets the NaN rows compare equal to themselves.
TEST_P(ValueConversionTest, ConvertsAsThePlatformDoes) {
  const ConversionCase& c = GetParam();
  EXPECT_EQ(c.value.integerValue(), c.integer);
  EXPECT_EQ(c.value.intValue(), c.intValue);
  EXPECT_THAT(c.value.doubleValue(), testing::NanSensitiveDoubleEq(c.doubleValue));
  EXPECT_EQ(c.value.boolValue(), c.boolValue);
  EXPECT_EQ(c.value.description(), c.description);
}

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Texts parse a leading numeric prefix after blanks. The integer stops at the point or exponent
// (-4.5e1x gives -4), while the double takes the exponent (-45). Overflow saturates to the int64
// limits or DBL_MAX, never to infinity, and underflow gives 0. In this table a text is true when
// its integer prefix is non-zero or it starts with yes or true in any case, so 0.5 is false.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversionTest,
    testing::Values(
        // Texts: leading numeric prefix, never nan, infinity or hex.
        ConversionCase{"Fraction", "12.5", 12, 12, 12.5, true, "12.5"},
        ConversionCase{"UnitSuffix", "3km", 3, 3, 3, true, "3km"},
        ConversionCase{"Empty", "", 0, 0, 0, false, ""},
        ConversionCase{"Letters", "abc", 0, 0, 0, false, "abc"},
        ConversionCase{"NanText", "nan", 0, 0, 0, false, "nan"},
        ConversionCase{"InfText", "inf", 0, 0, 0, false, "inf"},
        ConversionCase{"HexText", "0x1A", 0, 0, 0, false, "0x1A"},
        ConversionCase{"BlanksSignExponent", "  -4.5e1x", -4, -4, -45, true, "  -4.5e1x"},
        ConversionCase{"LeadingPoint", ".5", 0, 0, 0.5, false, ".5"},
        ConversionCase{"PlusSign", "+7", 7, 7, 7, true, "+7"},
        ConversionCase{"DoubleSign", "+-7", 0, 0, 0, false, "+-7"},
        ConversionCase{"ZerosThenDigit", "-007", -7, -7, -7, true, "-007"},
        ConversionCase{"HalfIsFalse", "0.5", 0, 0, 0.5, false, "0.5"},
        ConversionCase{"Yes", " yes", 0, 0, 0, true, " yes"},
        ConversionCase{"True", "True", 0, 0, 0, true, "True"},
        ConversionCase{"HugeInteger", "99999999999999999999", kInt64Max, INT_MAX, 1e20, true,
                       "99999999999999999999"},
        ConversionCase{"HugeNegative", "-99999999999999999999", kInt64Min, INT_MIN, -1e20, true,
                       "-99999999999999999999"},
        ConversionCase{"OverflowingDouble", "1e999", 1, 1, DBL_MAX, true, "1e999"},
        ConversionCase{"OverflowingNegative", "-1.5e999", -1, -1, -DBL_MAX, true, "-1.5e999"},
        ConversionCase{"Underflowing", "0.001e-999", 0, 0, 0, false, "0.001e-999"},
        // Numbers.
        ConversionCase{"True", true, 1, 1, 1, true, "1"},
        ConversionCase{"False", false, 0, 0, 0, false, "0"},
        ConversionCase{"IntegralDouble", 88.0, 88, 88, 88, true, "88"},
        ConversionCase{"Double", 12.5, 12, 12, 12.5, true, "12.5"},
        ConversionCase{"NegativeTruncates", -12.9, -12, -12, -12.9, true, "-12.9"},
        ConversionCase{"ShortestDouble", 0.1, 0, 0, 0.1, true, "0.1"},
        ConversionCase{"NoExponentForPrices", 100000.0, 100000, 100000, 100000, true, "100000"},
        ConversionCase{"SmallDouble", 0.00001, 0, 0, 0.00001, true, "1e-05"},
        ConversionCase{"Int64Max", Value(kInt64Max), kInt64Max, INT_MAX, 9223372036854775807.0,
                       true, "9223372036854775807"},
        ConversionCase{"HugeDouble", 1e20, kInt64Max, INT_MAX, 1e20, true, "1e+20"},
        ConversionCase{"HugeNegativeDouble", -1e300, kInt64Min, INT_MIN, -1e300, true, "-1e+300"},
        ConversionCase{"TwoTo63", 9223372036854775808.0, kInt64Max, INT_MAX, 9223372036854775808.0,
                       true, "9.223372036854776e+18"},
        ConversionCase{"NanDouble", kNan, 0, 0, kNan, true, "nan"},
        ConversionCase{"InfDouble", kInf, kInt64Max, INT_MAX, kInf, true, "inf"},
        ConversionCase{"Float", Value::ofFloat(0.1f), 0, 0, static_cast<double>(0.1f), true, "0.1"},
        ConversionCase{"BigCount", Value(std::numeric_limits<unsigned long long>::max()), kInt64Max,
                       INT_MAX, 18446744073709551615.0, true, "1.8446744073709552e+19"},
        // Everything else.
        ConversionCase{"Absent", Value(), 0, 0, 0, false, "(null)"},
        ConversionCase{"Null", Value::null, 0, 0, 0, false, "<null>"},
        ConversionCase{"Bytes", Bytes{0x0a, 0x1b, 0xff}, 0, 0, 0, false, "<0a1bff>"}),
    [](const testing::TestParamInfo<ConversionCase>& testCase) {
      // The index is appended because names repeat: True is used for both a text and a bool.
      return std::string(testCase.param.name) + "_" + std::to_string(testCase.index);
    });

// floatValue clamps to FLT_MAX rather than overflowing to infinity, from a text and from a double
// alike.
TEST(ValueTest, FloatValueSaturatesInsteadOfInfinity) {
  EXPECT_EQ(Value("1e300").floatValue(), FLT_MAX);
  EXPECT_EQ(Value(-1e300).floatValue(), -FLT_MAX);
  EXPECT_EQ(Value("0.1").floatValue(), 0.1f);
}

// A null C string and an empty object pointer both make an absent value, not a null one.
TEST(ValueTest, NullTextPointerAndNullObjectAreAbsent) {
  const char* none = nullptr;
  EXPECT_TRUE(Value(none).isAbsent());
  EXPECT_TRUE(Value(std::shared_ptr<Object>()).isAbsent());
}

struct DescriptionCase {
  const char* name;
  Value value;
  std::string description;
};

void PrintTo(const DescriptionCase& c, std::ostream* out) {
  *out << c.name;
}

class ValueDescriptionTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(ValueDescriptionTest, PrintsThePlatformForm) {
  EXPECT_EQ(GetParam().value.description(), GetParam().description);
}

// Non-empty containers put each element on its own line, indented four spaces per level of depth.
// Lists use commas and dictionaries use key = value;. As these cases show, keys and texts are
// quoted when they are empty or hold a hyphen, a blank, a quote, a newline or a non-ASCII letter,
// with quotes and newlines escaped by a backslash.
INSTANTIATE_TEST_SUITE_P(
    Containers, ValueDescriptionTest,
    testing::Values(
        DescriptionCase{"EmptyList", List{}, "()"},
        DescriptionCase{"EmptyDictionary", Dictionary{}, "{}"},
        DescriptionCase{"List", List{1, "a b", Value::null},
                        "(\n    1,\n    \"a b\",\n    <null>\n)"},
        DescriptionCase{"Dictionary", Dictionary{{"id", 7}, {"price", 12.5}, {"name", "Li_4"}},
                        "{\n    id = 7;\n    price = 12.5;\n    name = Li_4;\n}"},
        DescriptionCase{"QuotedKeysAndTexts",
                        Dictionary{{"a-b", ""}, {"say", "he said \"hi\"\n"}, {"city", "上海"}},
                        "{\n    \"a-b\" = \"\";\n    say = \"he said \\\"hi\\\"\\n\";\n"
                        "    city = \"上海\";\n}"},
        DescriptionCase{
            "Nested",
            Dictionary{{"bill", Dictionary{{"total", 88.0}, {"items", List{1, List{}}}}},
                       {"empty", Dictionary{}}},
            "{\n"
            "    bill = {\n"
            "        total = 88;\n"
            "        items = (\n"
            "            1,\n"
            "            ()\n"
            "        );\n"
            "    };\n"
            "    empty = {};\n"
            "}"}),
    [](const testing::TestParamInfo<DescriptionCase>& testCase) { return testCase.param.name; });

// Overrides description, which the base Object gives as <Object>.
class Named final : public Object {
 public:
  std::string description() const override { return "<Named>"; }
};

TEST(ValueTest, ObjectsDescribeThemselvesAndCompareByIdentity) {
  auto named = std::make_shared<Named>();
  const Value value(named);
  EXPECT_EQ(value.description(), "<Named>");
  EXPECT_EQ(Value(std::make_shared<Object>()).description(), "<Object>");
  EXPECT_EQ(value.objectAs<Named>(), named);
  // Values holding objects are equal only when they hold the same instance.
  EXPECT_EQ(value, Value(named));
  EXPECT_NE(value, Value(std::make_shared<Named>()));
  EXPECT_EQ(List{value}.front().description(), "<Named>");
}

TEST(ValueTest, NumbersCompareByValueAcrossKinds) {
  // Integers, doubles and bools compare by numeric value, but a text never equals a number.
  EXPECT_EQ(Value(1), Value(1.0));
  EXPECT_EQ(Value(1), Value(true));
  EXPECT_EQ(Value(1.0), Value(true));
  EXPECT_NE(Value(1), Value(1.5));
  EXPECT_NE(Value(1), Value("1"));
  EXPECT_NE(Value(), Value::null);
  // 2^63 as a double must not equal int64 max, which rounds to it.
  EXPECT_NE(Value(kInt64Max), Value(9223372036854775808.0));
  EXPECT_NE(Value(kNan), Value(kNan));
  // Dictionaries compare by contents regardless of key order, with numeric equality applied to
  // their values.
  EXPECT_EQ((Dictionary{{"a", 1}, {"b", "x"}}), (Dictionary{{"b", "x"}, {"a", 1.0}}));
  EXPECT_NE((Dictionary{{"a", 1}}), (Dictionary{{"b", 1}}));
  EXPECT_EQ(Value(List{1, "x"}), Value(List{1.0, "x"}));
}

TEST(ValueTest, TypedAccessOfAnotherKindIsEmpty) {
  const Value number(5);
  EXPECT_EQ(number.text(), "");
  EXPECT_TRUE(number.bytes().empty());
  EXPECT_TRUE(number.list().empty());
  EXPECT_TRUE(number.dictionary().empty());
  EXPECT_EQ(number.object(), nullptr);
  // Reading a key of a non-dictionary, or an index past a list's end, gives absent rather than
  // failing.
  EXPECT_TRUE(number["key"].isAbsent());
  EXPECT_TRUE(number.at(0).isAbsent());
  EXPECT_TRUE(Value(List{1}).at(1).isAbsent());
}

TEST(ValueTest, CountsTextInUtf16Units) {
  EXPECT_EQ(Value("abc").count(), 3u);
  EXPECT_EQ(Value("上海").count(), 2u);
  // A character beyond the basic plane takes two UTF-16 units; numbers count 0.
  EXPECT_EQ(Value("a\U0001F600").count(), 3u);
  EXPECT_EQ(Value(List{1, 2}).count(), 2u);
  EXPECT_EQ(Value(12345).count(), 0u);
}

TEST(DictionaryTest, KeepsInsertionOrderAndReplacesInPlace) {
  Dictionary form{{"b", 1}, {"a", 2}};
  form.set("c", 3);
  // Setting an existing key replaces its value in the original position.
  form.set("b", "again");
  EXPECT_THAT(form.keys(), testing::ElementsAre("b", "a", "c"));
  EXPECT_EQ(form["b"], Value("again"));
  // A key repeated in the initializer keeps only its first position.
  EXPECT_THAT((Dictionary{{"x", 1}, {"y", 2}, {"x", 3}}).keys(), testing::ElementsAre("x", "y"));
}

TEST(DictionaryTest, SettingAbsentRemovesTheKey) {
  Dictionary form{{"a", 1}, {"b", 2}, {"c", 3}};
  form.set("b", Value());
  // Setting absent on a missing key changes nothing.
  form.set("missing", Value());
  EXPECT_THAT(form.keys(), testing::ElementsAre("a", "c"));
  EXPECT_FALSE(form.contains("b"));
  EXPECT_EQ(form.find("b"), nullptr);
  EXPECT_TRUE(std::as_const(form)["b"].isAbsent());
  EXPECT_EQ(form.size(), 2u);
  form.remove("a");
  EXPECT_THAT(form.keys(), testing::ElementsAre("c"));
}

TEST(ValueTest, CopiesAreIndependentOfEachOther) {
  Value original(Dictionary{{"orders", List{Dictionary{{"id", 1}}}}, {"name", "x"}});
  Value copy = original;
  // The copy starts out sharing storage, so changing it must clone along the path and leave
  // original as it was.
  copy.mutableDictionary().slot("orders").mutableList().front().mutableDictionary().set("id", 2);
  copy.mutableDictionary().set("name", Value());
  EXPECT_EQ(original["orders"].at(0)["id"], Value(1));
  EXPECT_EQ(original["name"], Value("x"));
  EXPECT_EQ(copy["orders"].at(0)["id"], Value(2));
  EXPECT_TRUE(copy["name"].isAbsent());
  // An unshared value is changed in place, without a clone.
  const List* elements = &copy["orders"].list();
  copy.mutableDictionary().slot("orders").mutableList().push_back(3);
  // After the changes above, copy no longer shares this list, so the push keeps its address.
  EXPECT_EQ(&copy["orders"].list(), elements);
}

TEST(ValueTest, MutableAccessTurnsOtherKindsIntoEmptyContainers) {
  Value value("text");
  // mutableList on a text replaces it with an empty list before the push.
  value.mutableList().push_back(1);
  EXPECT_EQ(value, Value(List{1}));
  value.mutableDictionary().set("k", "v");
  EXPECT_EQ(value, Value(Dictionary{{"k", "v"}}));
}

}  // namespace
}  // namespace platform
