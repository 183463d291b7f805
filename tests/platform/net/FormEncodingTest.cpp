/*
 * Checks FormEncoding's three text transforms against table-driven cases. encode joins a
 * Dictionary into key=value pairs separated by &, decode parses such text back into a Dictionary
 * of texts, and percentEscapeUrl escapes an address while keeping its structure. A round-trip test
 * ties encode and decode together.
 */
#include "platform/net/FormEncoding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// name labels the generated test; expected is the exact output, so pair order counts.
struct EncodeCase {
  const char* name;
  Dictionary form;
  std::string expected;
};

class FormEncodeTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(FormEncodeTest, EncodesKeysAndValues) {
  EXPECT_EQ(FormEncoding::encode(GetParam().form), GetParam().expected);
}

// Only letters, digits and - . _ ~ are kept; space becomes %20 (not +) and each UTF-8 byte of
// non-ASCII text becomes %XX. Numbers print shortest, so 31.2f gives 31.2 and 3.0 gives 3. true
// gives 1, null gives the escaped text <null>, and pairs keep insertion order.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormEncodeTest,
    testing::Values(
        EncodeCase{"Ampersand", {{"a", "x&y"}}, "a=x%26y"},
        EncodeCase{"Equals", {{"a", "x=y"}}, "a=x%3Dy"},
        EncodeCase{"Plus", {{"a", "1+1"}}, "a=1%2B1"},
        EncodeCase{"Space", {{"a", "x y"}}, "a=x%20y"},
        EncodeCase{"ChineseText", {{"地址", "上海"}}, "%E5%9C%B0%E5%9D%80=%E4%B8%8A%E6%B5%B7"},
        EncodeCase{"UnreservedKept", {{"A-z.0_9~", "Zz-._~"}}, "A-z.0_9~=Zz-._~"},
        EncodeCase{"ReservedEscaped", {{"k", "/?#:@%"}}, "k=%2F%3F%23%3A%40%25"},
        EncodeCase{"DictionaryOrder", {{"z", 1}, {"a", 2}, {"m", 3}}, "z=1&a=2&m=3"},
        EncodeCase{"FloatPrecision", {{"lat", Value::ofFloat(31.2f)}}, "lat=31.2"},
        EncodeCase{"DoubleAndIntegral", {{"d", 0.1}, {"i", 3.0}, {"n", -7}}, "d=0.1&i=3&n=-7"},
        EncodeCase{"BoolAndNull", {{"b", true}, {"n", Value::null}}, "b=1&n=%3Cnull%3E"},
        EncodeCase{"EmptyForm", {}, ""}),
    [](const auto& test) { return std::string(test.param.name); });

struct DecodeCase {
  const char* name;
  const char* encoded;
  Dictionary expected;
};

class FormDecodeTest : public testing::TestWithParam<DecodeCase> {};

// keys() is compared first so that a wrong field order fails on its own line.
TEST_P(FormDecodeTest, DecodesFieldsAsTextsInOrder) {
  const Dictionary decoded = FormEncoding::decode(GetParam().encoded);
  EXPECT_EQ(decoded.keys(), GetParam().expected.keys());
  EXPECT_EQ(decoded, GetParam().expected);
}

// + reads as space, and a % not followed by two hex digits stays literal. A bare key or key= gives
// an empty text, empty fields are skipped, and a repeated key keeps its first place but takes the
// later value: a=1&b=2&a=3 gives a=3 then b=2.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormDecodeTest,
    testing::Values(DecodeCase{"PlusIsSpace", "b=x+y&a=1", {{"b", "x y"}, {"a", "1"}}},
                    DecodeCase{"Escapes", "%E4%B8%8A=%26%3D%2B", {{"上", "&=+"}}},
                    DecodeCase{"MalformedEscapeKept", "a=%G1%4", {{"a", "%G1%4"}}},
                    DecodeCase{"MissingValue", "a&b=", {{"a", ""}, {"b", ""}}},
                    DecodeCase{"EmptyFieldsSkipped", "&a=1&&", {{"a", "1"}}},
                    DecodeCase{
                        "RepeatedKeyKeepsFirstPlace", "a=1&b=2&a=3", {{"a", "3"}, {"b", "2"}}}),
    [](const auto& test) { return std::string(test.param.name); });

// The round trip holds only if encode escapes + rather than leaving it for decode to read as a
// space.
TEST(FormEncodingTest, DecodeReadsBackWhatEncodeWrote) {
  const Dictionary form{{"note", "a+b = c & d 100%"}, {"名字", "张 三"}};
  EXPECT_EQ(FormEncoding::decode(FormEncoding::encode(form)), form);
}

struct UrlCase {
  const char* name;
  const char* url;
  const char* expected;
};

class PercentEscapeUrlTest : public testing::TestWithParam<UrlCase> {};

TEST_P(PercentEscapeUrlTest, EscapesOnlyWhatMayNotStandInAnAddress) {
  EXPECT_EQ(FormEncoding::percentEscapeUrl(GetParam().url), GetParam().expected);
}

// Reserved characters and well-formed %XX escapes in either case stay. Space, quotes, angle
// brackets, braces, bar, backslash, caret, backtick and non-ASCII bytes are escaped, and a %
// without two hex digits after it becomes %25.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PercentEscapeUrlTest,
    testing::Values(UrlCase{"PlainAddressUnchanged", "http://1.2.3.4:80//walker/history",
                            "http://1.2.3.4:80//walker/history"},
                    UrlCase{"ReservedKept", "https://h/p?a=1&b=(x)*+,;$!'@[]#f",
                            "https://h/p?a=1&b=(x)*+,;$!'@[]#f"},
                    UrlCase{"SpaceAndQuotes", "http://h/a b\"<>{}|\\^`",
                            "http://h/a%20b%22%3C%3E%7B%7D%7C%5C%5E%60"},
                    UrlCase{"NonAscii", "http://h/上", "http://h/%E4%B8%8A"},
                    UrlCase{"ExistingEscapeKept", "http://h/a%20b%e4", "http://h/a%20b%e4"},
                    UrlCase{"LonePercentEscaped", "http://h/100%?x=%zz&y=%4",
                            "http://h/100%25?x=%25zz&y=%254"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace platform
