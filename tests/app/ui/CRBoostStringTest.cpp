/*
 * Tests the CRBoost::string helpers through fixed input and output pairs: hashing, text
 * measurement, optional joining, prefix and suffix checks, path editing, Base64 encoding,
 * underlined attributed text and zero-padded numbers. The table-driven suites use TextCase, whose
 * make closure defers each call until the test body runs, so a wrong result or a thrown exception
 * is reported against that case alone. PrintTo labels each case by its expected value.
 */
#include "app/ui/CRBoostString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace CRBoost::string {
namespace {

using platform::ui::Font;
using platform::ui::Size;
using platform::ui::UnderlineStyle;
using namespace std::string_literals;

// The expected digests are uppercase hex. The third input is built with the s literal so that its
// zero byte survives into the std::string, and only the bytes before that zero are expected to be
// hashed.
TEST(CRBoostStringTest, Md5OfUtf8BytesUpToTheFirstZero) {
  EXPECT_EQ(md5String(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(md5String("中文"), "A7BAC2239FCDCB3A067903D8077C4A07");
  EXPECT_EQ(md5String("abc\0def"s), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(CRBoostStringTest, SizeWithFontWrapsWithinTheMaximumWidth) {
  EXPECT_EQ(sizeWithFont("接单", Font::systemFont(15), {200, 0}), (Size{30, 18}));
  // With only 30 of width, the four characters wrap into two lines, giving a height of 2 × 18 =
  // 36, while the width stays at the 30 limit.
  EXPECT_EQ(sizeWithFont("接单接单", Font::systemFont(15), {30, 100}), (Size{30, 36}));
}

TEST(CRBoostStringTest, JoinIsNilForANilSuffix) {
  EXPECT_EQ(join("walker/", "login"s), "walker/login");
  // An absent suffix yields an absent result rather than the bare prefix.
  EXPECT_EQ(join("walker/", std::nullopt), std::nullopt);
}

struct AffixCase {
  const char* text;
  const char* affix;
  bool begins;
  bool ends;
};

class CRBoostAffixTest : public ::testing::TestWithParam<AffixCase> {};

TEST_P(CRBoostAffixTest, BeginWithAndEndWith) {
  const AffixCase& c = GetParam();
  EXPECT_EQ(beginWith(c.text, c.affix), c.begins);
  EXPECT_EQ(endWith(c.text, c.affix), c.ends);
}

// Matching is case-sensitive. An empty affix matches neither end, even against an empty text, and
// an affix longer than the text does not match.
INSTANTIATE_TEST_SUITE_P(
    Affix, CRBoostAffixTest,
    ::testing::Values(AffixCase{"hello", "he", true, false}, AffixCase{"hello", "lo", false, true},
                      AffixCase{"hello", "hello", true, true}, AffixCase{"hello", "", false, false},
                      AffixCase{"", "", false, false}, AffixCase{"he", "hello", false, false},
                      AffixCase{"Hello", "he", false, false}));

struct TextCase {
  // A closure rather than a value, so the helper is called inside the test body and not while the
  // parameter list is built.
  std::function<std::string()> make;
  const char* expected;
};
// gtest calls this to print a parameter; std::function has no useful output, so the expected
// string stands in as the case's label.
void PrintTo(const TextCase& c, std::ostream* out) {
  *out << '"' << c.expected << '"';
}

class CRBoostPathTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CRBoostPathTest, FollowsThePlatformPathRules) {
  EXPECT_EQ(GetParam().make(), GetParam().expected);
}

// Joining neither doubles a slash nor leaves a trailing one, and an empty directory gives the bare
// name. joinExt drops the trailing slash before adding the dot. Removing the last component keeps
// the root "/" and turns a bare name into "". Only a dot inside the last component starts an
// extension, and a leading dot does not: "a..png" keeps one dot, while ".hidden" and "dir.d/file"
// stay unchanged. A flag goes before the extension, and when there is no extension a trailing dot
// is left.
INSTANTIATE_TEST_SUITE_P(
    Path, CRBoostPathTest,
    ::testing::Values(TextCase{[] { return joinPath("/tmp", "a.png"); }, "/tmp/a.png"},
                      TextCase{[] { return joinPath("/tmp/", "a"); }, "/tmp/a"},
                      TextCase{[] { return joinPath("/", "a"); }, "/a"},
                      TextCase{[] { return joinPath("", "a"); }, "a"},
                      TextCase{[] { return joinPath("/tmp/", ""); }, "/tmp"},
                      TextCase{[] { return joinPath("a", "b", "c.png"); }, "a/b/c.png"},
                      TextCase{[] { return joinExt("a/b/", "png"); }, "a/b.png"},
                      TextCase{[] { return deleteLastPathComponent("/tmp/a.png"); }, "/tmp"},
                      TextCase{[] { return deleteLastPathComponent("/tmp/"); }, "/"},
                      TextCase{[] { return deleteLastPathComponent("a.png"); }, ""},
                      TextCase{[] { return deleteLastPathComponent("/"); }, "/"},
                      TextCase{[] { return deletePathExtension("/tmp/a.png"); }, "/tmp/a"},
                      TextCase{[] { return deletePathExtension("a..png"); }, "a."},
                      TextCase{[] { return deletePathExtension("/tmp/.hidden"); }, "/tmp/.hidden"},
                      TextCase{[] { return deletePathExtension("dir.d/file"); }, "dir.d/file"},
                      TextCase{[] { return pathByAppendingFlag("img/a.png", "@2x"); },
                               "img/a@2x.png"},
                      TextCase{[] { return pathByAppendingFlag("img/a", "@2x"); }, "img/a@2x."}));

class CRBoostBase64Test : public ::testing::TestWithParam<TextCase> {};

TEST_P(CRBoostBase64Test, StandardAlphabetWithoutLineBreaks) {
  EXPECT_EQ(GetParam().make(), GetParam().expected);
}

// Each 3 input bytes become 4 characters, padded with "=" when 1 or 2 bytes are left over. "中文" is
// encoded from its six UTF-8 bytes into eight characters. The 60-byte case gives 60 / 3 × 4 = 80
// characters, and the two adjacent literals form a single string with no line break inside.
INSTANTIATE_TEST_SUITE_P(
    Base64, CRBoostBase64Test,
    ::testing::Values(TextCase{[] { return base64String(""); }, ""},
                      TextCase{[] { return base64String("f"); }, "Zg=="},
                      TextCase{[] { return base64String("fo"); }, "Zm8="},
                      TextCase{[] { return base64String("foo"); }, "Zm9v"},
                      TextCase{[] { return base64String("中文"); }, "5Lit5paH"},
                      TextCase{[] { return base64String(std::string(60, 'x')); },
                               "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4"
                               "eHh4eHh4eHh4eHh4"}));

TEST(CRBoostStringTest, UnderlineAttributeStringUnderlinesTheWholeText) {
  const auto underlined = underlineAttributeString("查看详情");
  // The whole text becomes one run with a single underline; an empty text produces no run at all.
  ASSERT_EQ(underlined.runs().size(), 1u);
  EXPECT_EQ(underlined.runs()[0].text, "查看详情");
  EXPECT_EQ(underlined.runs()[0].underline, UnderlineStyle::Single);
  EXPECT_TRUE(underlineAttributeString("").runs().empty());
}

struct NumberCase {
  std::int64_t number;
  std::int32_t padding;
  const char* expected;
};

class CRBoostNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CRBoostNumberTest, ZeroFillsToThePadding) {
  EXPECT_EQ(stringWithNumber(GetParam().number, GetParam().padding), GetParam().expected);
}

// Padding is a minimum width that counts the sign ("-07") and does not truncate ("512" at width
// 2), and a negative padding left-aligns with spaces. The last case expects "05": only the low 32
// bits reach the formatting, and (2^32 + 5) mod 2^32 = 5.
INSTANTIATE_TEST_SUITE_P(Number, CRBoostNumberTest,
                         ::testing::Values(NumberCase{7, 3, "007"}, NumberCase{512, 2, "512"},
                                           NumberCase{0, 0, "0"}, NumberCase{-7, 3, "-07"},
                                           NumberCase{7, -3, "7  "},
                                           NumberCase{(std::int64_t{1} << 32) + 5, 2, "05"}));

}  // namespace
}  // namespace CRBoost::string
