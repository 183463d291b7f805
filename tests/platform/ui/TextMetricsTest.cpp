/*
 * Checks the width and height TextMetrics gives for strings in the system font. Each character
 * class has a fixed advance, so every expected size can be worked out by hand. The table cases
 * cover character classes, line breaks, wrapping at a maximum width, and what zero, negative and
 * infinite widths mean. A second table feeds malformed UTF-8 bytes and reads only the width.
 * Further tests pin the rounding of widths and line heights, the Utf8 encode and decode round
 * trip, and how boundingRect wraps at a width and caps the height.
 */
#include "platform/ui/TextMetrics.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "platform/ui/Utf8.h"

namespace platform::ui {
namespace {

// At 20 points: digits and lower case 11, upper case 13, space 6, CJK 20, others 12; lines 24.
constexpr double kSize = 20;
// A maximum width of 0 turns wrapping off; the cases below show that infinite and negative widths
// behave the same way.
constexpr double kUnbounded = 0;

// One row of the measuring table: maxWidth goes straight to measure, and expected is the whole
// width and height result.
struct MeasureCase {
  const char* name;
  const char* text;
  double maxWidth;
  Size expected;
};

class MeasureTest : public testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureTest, MeasuresWithTheAdvanceTable) {
  EXPECT_EQ(TextMetrics::measure(GetParam().text, Font::systemFont(kSize), GetParam().maxWidth),
            GetParam().expected);
}

// Widths add the advances per class, so "a b!" is 11 + 6 + 11 + 12 = 40 and "OK好" is 13 + 13 + 20
// = 46, and each line adds 24 to the height. In the wrapped rows, "ab cd" at 30 breaks at the
// space, which then takes no width, giving two 22-point lines. "abcdefgh" at 40 fits three letters
// (33) but not four (44), so it becomes abc, def, gh. "ab一二" at 45 keeps ab一 (42) on the first
// line and moves 二 down.
INSTANTIATE_TEST_SUITE_P(
    Texts, MeasureTest,
    testing::Values(
        // An empty text is one empty line, as the platform's bounding rectangle gives it.
        MeasureCase{"Empty", "", kUnbounded, {0, 24}},
        MeasureCase{"LowerCaseAndDigits", "ab1", kUnbounded, {33, 24}},
        MeasureCase{"UpperCase", "ABC", kUnbounded, {39, 24}},
        MeasureCase{"SpaceAndPunctuation", "a b!", kUnbounded, {40, 24}},
        MeasureCase{"Chinese", "接单", kUnbounded, {40, 24}},
        MeasureCase{"FullwidthPunctuation", "好，", kUnbounded, {40, 24}},
        MeasureCase{"Mixed", "OK好", kUnbounded, {46, 24}},
        MeasureCase{"TrailingSpaceOfParagraphCounts", "a ", kUnbounded, {17, 24}},
        MeasureCase{"Newline", "ab\ncde", kUnbounded, {33, 48}},
        MeasureCase{"CarriageReturnNewlineIsOneBreak", "ab\r\ncde", kUnbounded, {33, 48}},
        MeasureCase{"CarriageReturn", "ab\rcde", kUnbounded, {33, 48}},
        MeasureCase{"TrailingNewlineAddsEmptyLine", "ab\n", kUnbounded, {22, 48}},
        MeasureCase{"InfiniteWidthIsUnbounded",
                    "ab cd ef",
                    std::numeric_limits<double>::infinity(),
                    {78, 24}},
        MeasureCase{"NegativeWidthIsUnbounded", "ab cd ef", -1, {78, 24}},
        MeasureCase{"ExactFitStaysOnOneLine", "abcd", 44, {44, 24}},
        MeasureCase{"WrapsAtSpaceHidingIt", "ab cd", 30, {22, 48}},
        MeasureCase{"WordMovesToNextLineWhole", "a bcd", 40, {33, 48}},
        MeasureCase{"LongWordBreaksBetweenCharacters", "abcdefgh", 40, {33, 72}},
        MeasureCase{"ChineseWrapsAnywhere", "一二三四五", 50, {40, 72}},
        MeasureCase{"ChineseAfterLatinWord", "ab一二", 45, {42, 48}},
        MeasureCase{"WrapsEachParagraph", "ab cd\nab", 30, {22, 72}},
        MeasureCase{"GlyphWiderThanLineStillPlaced", "一", 5, {20, 24}}),
    [](const auto& test) { return std::string(test.param.name); });

// Only the width is compared, so each text here stays on one line.
struct Utf8Case {
  const char* name;
  const char* text;
  double expectedWidth;
};

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

// Each byte that is not part of a well-formed sequence is one narrow (11 point) character.
TEST_P(Utf8Test, DecodesWellFormedSequencesOnly) {
  // Worked widths: after "a", the cut three-byte sequence counts as two stray bytes, 11 + 11 + 11
  // = 33. In InvalidThenValid the lone bad byte is 11 and the well-formed three-byte sequence
  // after it is one wide 20-point character, 31 in all.
  EXPECT_EQ(TextMetrics::measure(GetParam().text, Font::systemFont(kSize)).width,
            GetParam().expectedWidth);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Test,
                         testing::Values(Utf8Case{"TwoByteLetter", "\xC3\xA9", 12},
                                         Utf8Case{"FourByteEmojiIsWide", "\xF0\x9F\x98\x80", 20},
                                         Utf8Case{"StrayContinuation", "\x80", 11},
                                         Utf8Case{"InvalidLead", "\xFF", 11},
                                         Utf8Case{"TruncatedSequence", "a\xE4\xB8", 33},
                                         Utf8Case{"Overlong", "\xC0\x80", 22},
                                         Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", 33},
                                         Utf8Case{"Surrogate", "\xED\xA0\x80", 33},
                                         Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", 44},
                                         Utf8Case{"InvalidThenValid", "\xFF\xE5\xA5\xBD", 31}),
                         [](const auto& test) { return std::string(test.param.name); });

// Every length of sequence reads back as the code point it encodes; values that are no code
// point encode to nothing.
TEST(Utf8EncodeTest, EncodesWhatDecodeReads) {
  // The list covers every encoded length from one to four bytes, including the last one-byte and
  // first three-byte values. decodeAt must return the same code point and consume exactly the
  // bytes encode produced.
  for (const char32_t c : {U'a', U'\u00E9', U'\u5317', U'\U0001F600', U'\u007F', U'\u0800'}) {
    const std::string bytes = Utf8::encode(c);
    EXPECT_EQ(Utf8::decodeAt(bytes, 0), std::make_pair(c, bytes.size())) << bytes;
  }
  EXPECT_EQ(Utf8::encode(U'\u5317'), "\xE5\x8C\x97");
  EXPECT_EQ(Utf8::encode(0xD800), "");
  EXPECT_EQ(Utf8::encode(0x110000), "");
}

// The height in the first check is lineHeight(15), which the next test pins at 18.
TEST(TextMetricsTest, RoundsWidthsUpToWholePoints) {
  // 3 × 0.55 × 15 = 24.75.
  EXPECT_EQ(TextMetrics::measure("abc", Font::systemFont(15)), (Size{25, 18}));
  // 10 × 0.55 × 14 = 77, where adding 7.7 ten times in floating point would round up to 78.
  EXPECT_EQ(TextMetrics::measure("aaaaaaaaaa", Font::systemFont(14)).width, 77);
}

// Line height depends only on the font size; at size 20 it is the 24 used by every case above.
TEST(TextMetricsTest, LineHeightIsRoundedFromTheFontSize) {
  EXPECT_EQ(TextMetrics::lineHeight(Font::systemFont(15)), 18);
  EXPECT_EQ(TextMetrics::lineHeight(Font::systemFont(14)), 17);
  EXPECT_EQ(TextMetrics::lineHeight(Font::systemFont(12)), 14);
}

// A height of 0, like an infinite height, leaves the wrapped height uncapped: "ab cd ef" at 30
// wraps to three 22-point lines, 72 high. A height of 50 cuts that to exactly 50, not to a whole
// number of lines. The empty string still reports one line, 24 high, with zero width.
TEST(TextMetricsTest, BoundingRectWrapsAtTheWidthAndCapsTheHeight) {
  const Font font = Font::systemFont(kSize);
  EXPECT_EQ(TextMetrics::boundingRect("ab cd ef", {30, 0}, font), (Rect{0, 0, 22, 72}));
  EXPECT_EQ(TextMetrics::boundingRect("ab cd ef", {30, 50}, font), (Rect{0, 0, 22, 50}));
  EXPECT_EQ(
      TextMetrics::boundingRect("ab cd ef", {30, std::numeric_limits<double>::infinity()}, font),
      (Rect{0, 0, 22, 72}));
  EXPECT_EQ(TextMetrics::boundingRect("", {100, 100}, font), (Rect{0, 0, 0, 24}));
}

}  // namespace
}  // namespace platform::ui
