/*
 * Checks Json::parse and the writers against Value kinds. Parsed text must keep each number's
 * kind: Integer while it fits int64, Double otherwise or when written with a point or exponent. It
 * must also keep member order and write back to the same text. Repeated keys follow
 * Dictionary::set(), and invalid or too deeply nested text gives an empty optional. The writers
 * give every Value kind some JSON form, including kinds JSON lacks.
 */
#include "platform/foundation/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

namespace platform {
namespace {

// name labels the generated test and its failure output. json must come back byte for byte from
// Json::write, so each case is already in the writer's form, such as 1.0 for an integral Double.
struct RoundTripCase {
  const char* name;
  std::string json;
  Value::Kind kind;
};

// Prints only the label, so gtest shows the case name instead of the struct's raw bytes when a
// case fails.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
  *out << c.name;
}

class JsonRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(JsonRoundTripTest, KeepsKindAndText) {
  const std::optional<Value> parsed = Json::parse(GetParam().json);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->kind(), GetParam().kind);
  EXPECT_EQ(Json::write(*parsed), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonRoundTripTest,
    testing::Values(RoundTripCase{"Integer", "1", Value::Kind::Integer},
                    RoundTripCase{"IntegralDouble", "1.0", Value::Kind::Double},
                    RoundTripCase{"Bool", "true", Value::Kind::Bool},
                    RoundTripCase{"Null", "null", Value::Kind::Null},
                    RoundTripCase{"Double", "-0.25", Value::Kind::Double},
                    RoundTripCase{"Exponent", "1e+300", Value::Kind::Double},
                    RoundTripCase{"Int64Min", "-9223372036854775808", Value::Kind::Integer},
                    RoundTripCase{"Int64Max", "9223372036854775807", Value::Kind::Integer},
                    RoundTripCase{"Escapes", R"("q\"b\\n\nt\tc\u0001 上海")", Value::Kind::Text},
                    RoundTripCase{"EmptyList", "[]", Value::Kind::List},
                    RoundTripCase{"EmptyObject", "{}", Value::Kind::Dictionary},
                    RoundTripCase{"MemberOrder",
                                  R"({"z":1,"a":1.0,"m":[true,null,"x"],"b":{"c":false}})",
                                  Value::Kind::Dictionary}),
    [](const testing::TestParamInfo<RoundTripCase>& testCase) { return testCase.param.name; });

TEST(JsonTest, ParsesReplyMembersWithTheirKinds) {
  const Value reply =
      Json::parse(R"( {"error_code": 0, "data": {"price": 12.5, "id": "77", "ok": true}} )")
          .value();
  EXPECT_TRUE(reply["error_code"].isInteger());
  EXPECT_EQ(reply["data"]["price"].description(), "12.5");
  EXPECT_TRUE(reply["data"]["id"].isText());
  // integerValue() also reads a number out of Text: "77" gives 77 while the kind stays Text.
  EXPECT_EQ(reply["data"]["id"].integerValue(), 77);
  EXPECT_TRUE(reply["data"]["ok"].isBool());
}

TEST(JsonTest, UnsignedBeyondInt64BecomesDouble) {
  const Value big = Json::parse("18446744073709551615").value();
  EXPECT_TRUE(big.isDouble());
  EXPECT_EQ(big.doubleValue(), 18446744073709551615.0);
  // Out of int64 range, integerValue() saturates at the largest int64 instead of wrapping.
  EXPECT_EQ(big.integerValue(), std::numeric_limits<std::int64_t>::max());
  // 2^63, one above the int64 maximum, is already a Double.
  EXPECT_TRUE(Json::parse("9223372036854775808").value().isDouble());
}

TEST(JsonTest, RepeatedKeyTakesLastValueInFirstPlace) {
  const Value object = Json::parse(R"({"a":1,"b":2,"a":{"c":3}})").value();
  // The key order keeps where "a" first appeared, while its value is the later object.
  EXPECT_THAT(object.dictionary().keys(), testing::ElementsAre("a", "b"));
  EXPECT_EQ(object["a"]["c"], Value(3));
}

// An object's JSON text, member by member, beside the Dictionary that set() builds of them.
class ObjectText {
 public:
  // json_ holds only "{" until the first member, so size() > 1 means a member is already there and
  // a comma is needed. add("a", 1) then add("b", 2) gives {"a":1,"b":2}. Keys go in unescaped, so
  // callers pass plain text.
  void add(const std::string& key, int value) {
    json_ += (json_.size() > 1 ? "," : "") + ("\"" + key + "\":" + std::to_string(value));
    // set() on a repeated key is the behaviour the parser must match.
    expected_.set(key, value);
  }
  std::string json() const { return json_ + "}"; }
  const Dictionary& expected() const { return expected_; }

 private:
  std::string json_ = "{";
  Dictionary expected_;
};

// Keys of every length, each beside one that differs from it in a single byte, stay apart, and
// a repeat of each is found.
TEST(JsonTest, KeysOfEveryLengthStayApartAndTheirRepeatsAreFound) {
  ObjectText text;
  for (int length = 1; length <= 40; ++length) {
    const std::string key(static_cast<std::size_t>(length), 'k');
    std::string near = key;
    // The middle byte changes: for length 5, kkkkk is paired with kkjkk; for length 1 the pair is
    // k and j.
    near[near.size() / 2] = 'j';
    text.add(key, length);
    text.add(near, -length);
  }
  for (int length = 1; length <= 40; ++length) {
    // The second pass repeats every k key with a new value. Each repeat must find its earlier
    // member, not its near twin.
    text.add(std::string(static_cast<std::size_t>(length), 'k'), 100 + length);
  }

  const Value object = Json::parse(text.json()).value();
  EXPECT_EQ(object.dictionary().keys(), text.expected().keys());
  EXPECT_EQ(object, Value(text.expected()));
}

// Beyond the keys the parser indexes, members are still matched as set() matches them.
TEST(JsonTest, ALargeObjectReadsAsSetWouldBuildIt) {
  ObjectText text;
  for (int i = 0; i < 300; ++i) text.add("member_" + std::to_string(i), i);
  // Repeats of an early member and a late one. The expected Dictionary keeps both in their first
  // places with the new values.
  text.add("member_3", -3);
  text.add("member_250", -250);

  const Value object = Json::parse(text.json()).value();
  EXPECT_EQ(object.dictionary().keys(), text.expected().keys());
  EXPECT_EQ(object, Value(text.expected()));
}

TEST(JsonTest, IntegersBeyondSixtyFourBitsAreDoublesAndTheRestIsUntouched) {
  const Value list = Json::parse(R"([123456789012345678901234567890, -9223372036854775809,)"
                                 R"( "12345678901234567890123", 0.12345678901234567890123, 7,)"
                                 R"( 9223372036854775807, -9223372036854775808])")
                         .value();
  EXPECT_TRUE(list.at(0).isDouble());
  // The 30-digit integer becomes the nearest double rather than failing.
  EXPECT_DOUBLE_EQ(list.at(0).doubleValue(), 1.2345678901234568e29);
  EXPECT_TRUE(list.at(1).isDouble());
  // Digits inside a string stay Text however long they are.
  EXPECT_EQ(list.at(2), Value("12345678901234567890123"));
  EXPECT_DOUBLE_EQ(list.at(3).doubleValue(), 0.12345678901234568);
  EXPECT_EQ(list.at(4), Value(7));
  EXPECT_EQ(list.at(5), Value(std::numeric_limits<std::int64_t>::max()));
  EXPECT_EQ(list.at(6), Value(std::numeric_limits<std::int64_t>::min()));
}

TEST(JsonTest, AByteOrderMarkBeforeTheTextIsSkipped) {
  // The three bytes before the brace are the UTF-8 byte order mark.
  EXPECT_EQ(Json::parse("\xEF\xBB\xBF{\"a\":1}"), Value(Dictionary{{"a", 1}}));
}

class JsonInvalidTest : public testing::TestWithParam<std::string> {};

TEST_P(JsonInvalidTest, GivesNothing) {
  EXPECT_FALSE(Json::parse(GetParam()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Table, JsonInvalidTest,
                         testing::Values("", "  \n\t ", "{", "[1,]", R"({"a"})", "tru", "1 2",
                                         "[1]x", "nan", "0x1A", "'text'", "\"\xff\"", R"({"a":1,})",
                                         "// comment\n1", "[1]]", R"({"a":1}{})", "false9", "1e400",
                                         R"("\ud800")", "[12345678901234567890123 4]", "\"a\nb\""));

TEST(JsonTest, AnEmptyViewWithoutStorageGivesNothing) {
  // A default string_view has a null data pointer and size zero, and parse must treat it as empty
  // text.
  EXPECT_FALSE(Json::parse(std::string_view()).has_value());
}

TEST(JsonTest, AcceptsDeepNestingUpToTheLimit) {
  // Exactly kMaxValueDepth nested lists are within the limit; one level more is refused below.
  const std::size_t depth = kMaxValueDepth;
  const std::string json = std::string(depth, '[') + std::string(depth, ']');
  const std::optional<Value> parsed = Json::parse(json);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(Json::write(*parsed), json);
}

TEST(JsonTest, RefusesNestingBeyondTheLimitWithoutCrashing) {
  // Far deeper than the limit, for arrays and for objects. Parse must stop on depth rather than
  // exhaust the stack.
  const std::size_t depth = 200000;
  EXPECT_FALSE(
      Json::parse(std::string(kMaxValueDepth + 1, '[') + std::string(kMaxValueDepth + 1, ']'))
          .has_value());
  EXPECT_FALSE(Json::parse(std::string(depth, '[') + std::string(depth, ']')).has_value());
  std::string objects;
  for (std::size_t i = 0; i < depth; ++i) objects += R"({"a":)";
  EXPECT_FALSE(Json::parse(objects + "1" + std::string(depth, '}')).has_value());
}

class Named final : public Object {
 public:
  std::string description() const override { return "<Named 1>"; }
};

TEST(JsonTest, WritesEveryKind) {
  // The "object" member starts as null so that its place is second; set() later replaces its value
  // in that same place.
  Dictionary form{{"absent", 1}, {"bytes", Bytes{'M', 'a', 'n', 'y'}}, {"object", Value()}};
  form.slot("absent") = Value();  // left in place by slot(), skipped by the writer
  form.set("object", std::make_shared<Named>());
  form.set("nan", std::numeric_limits<double>::quiet_NaN());
  form.set("inf", -std::numeric_limits<double>::infinity());
  form.set("float", Value::ofFloat(0.1f));
  form.set("whole", 88.0);
  form.set("list", List{Value(), Bytes{}, Bytes{0xff, 0xfe}});
  // Bytes are written as Base64 text and an Object as its description(). NaN and infinities become
  // null, a float uses its shortest form 0.1, and an integral Double keeps .0. A null dictionary
  // member is dropped, but a null inside a list is written as null.
  EXPECT_EQ(Json::write(form),
            R"({"bytes":"TWFueQ==","object":"<Named 1>","nan":null,"inf":null,"float":0.1,)"
            R"("whole":88.0,"list":[null,"","//4="]})");
  EXPECT_EQ(Json::write(Value()), "null");
}

TEST(JsonTest, WrittenTextParsesBackToAnEqualValue) {
  const Value original(Dictionary{{"text", "line\nbreak \x1f \"quoted\" 中文"},
                                  {"numbers", List{0, -1, 0.1, 1e-7, 123456789.125}},
                                  {"nested", Dictionary{{"empty", List{}}}}});
  // The 0x1f control byte, the quotes and the newline must be escaped. Numbers must be written
  // with enough digits to read back equal.
  EXPECT_EQ(Json::parse(Json::write(original)), original);
}

TEST(JsonTest, PrettyFormPutsEachElementOnItsOwnLine) {
  const Value value(Dictionary{{"string", "注意"},
                               {"attribute", Dictionary{{"NSKern", List{1, Dictionary{}}}}},
                               {"empty", List{}},
                               {"skipped", Value()}});
  // Each level indents by two spaces, and " : " separates key and value. Empty containers stay []
  // and {}. The null member is dropped, and no comma is left after "empty".
  EXPECT_EQ(Json::writePretty(value),
            "{\n"
            "  \"string\" : \"注意\",\n"
            "  \"attribute\" : {\n"
            "    \"NSKern\" : [\n"
            "      1,\n"
            "      {}\n"
            "    ]\n"
            "  },\n"
            "  \"empty\" : []\n"
            "}");
  // Both forms parse to the same Value.
  EXPECT_EQ(Json::parse(Json::writePretty(value)), Json::parse(Json::write(value)));
}

}  // namespace
}  // namespace platform
