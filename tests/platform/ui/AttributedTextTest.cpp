/*
 * Tests AttributedText: its length in UTF-16 units, how addAttributes splits runs at a range's
 * ends, and that a bad range is refused with the text left as it was. It also checks the text
 * forms of ranges and sizes, and building a Font from descriptor attributes. The texts helper
 * turns the runs into their strings so a test can see exactly where the runs were split.
 */
#include "platform/ui/AttributedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Utf16Range.h"
#include "tests/support/CaseName.h"

namespace platform::ui {
namespace {

using support::CaseName;

// Lists each run's text in order, so the place of every split shows as a piece boundary.
std::vector<std::string> texts(const AttributedText& text) {
  std::vector<std::string> pieces;
  for (const TextRun& run : text.runs()) pieces.push_back(run.text);
  return pieces;
}

// 接 and 单 are one UTF-16 unit each (three bytes); 😀 is a surrogate pair (four bytes).
const std::string kMixed = "a接😀单";

TEST(AttributedTextTest, LengthCountsUtf16Units) {
  // Counted as a 1, 接 1, 😀 2 and 单 1, which gives 5, not the byte count.
  EXPECT_EQ(AttributedText::plain(kMixed).length(), 5u);
  // Length adds up across runs: "ab" is 2 and the surrogate pair is 2.
  EXPECT_EQ(AttributedText({{.text = "ab"}, {.text = "😀"}}).length(), 4u);
  EXPECT_EQ(AttributedText().length(), 0u);
}

TEST(AttributedTextTest, AddAttributesSplitsRunsAtTheRangeEnds) {
  AttributedText text = AttributedText::plain(kMixed);
  // Range {1, 3} covers units 1 to 3, so 接 and both halves of 😀; the text splits before unit 1 and
  // after unit 3 into three runs.
  ASSERT_TRUE(text.addAttributes({1, 3}, [](TextRun& run) { run.kern = 2; }));
  EXPECT_EQ(texts(text), (std::vector<std::string>{"a", "接😀", "单"}));
  // Runs outside the range keep no kern.
  EXPECT_FALSE(text.runs()[0].kern);
  EXPECT_EQ(text.runs()[1].kern, 2);
  EXPECT_FALSE(text.runs()[2].kern);

  // A second attribute over a range that crosses the runs splits them again and keeps the first.
  ASSERT_TRUE(text.addAttributes({2, 3}, [](TextRun& run) { run.baselineOffset = 1; }));
  // Range {2, 3} covers units 2 to 4, so 😀 and 单; only the run "接😀" needs a new split, at unit 2.
  EXPECT_EQ(texts(text), (std::vector<std::string>{"a", "接", "😀", "单"}));
  // The piece cut from the first attributed run keeps kern 2 and adds the offset.
  EXPECT_EQ(text.runs()[2].kern, 2);
  EXPECT_EQ(text.runs()[2].baselineOffset, 1);
  EXPECT_EQ(text.runs()[3].baselineOffset, 1);
  // Splitting changes only the runs, never the characters.
  EXPECT_EQ(text.string(), kMixed);
}

struct RejectedCase {
  std::string name;
  Utf16Range range;
};

class AttributedTextRejectTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(AttributedTextRejectTest, ChangesNothing) {
  AttributedText text = AttributedText::plain(kMixed);
  const AttributedText before = text;
  // Each case must return false.
  EXPECT_FALSE(text.addAttributes(GetParam().range, [](TextRun& run) { run.kern = 1; }));
  // Equal to the copy, so a refused range leaves no partial split or attribute behind.
  EXPECT_EQ(text, before);
}

// In kMixed (5 units) these are: {3, 3} ends at 6; {6, 0} starts past 5; {1, ~0} makes start plus
// length overflow; {3, 2} starts on the low half of 😀; {0, 3} ends after its high half.
INSTANTIATE_TEST_SUITE_P(Ranges, AttributedTextRejectTest,
                         ::testing::Values(RejectedCase{"PastTheEnd", {3, 3}},
                                           RejectedCase{"StartPastTheEnd", {6, 0}},
                                           RejectedCase{"EndOverflows", {1, ~0ull}},
                                           RejectedCase{"StartsInsideAPair", {3, 2}},
                                           RejectedCase{"EndsInsideAPair", {0, 3}}),
                         CaseName());

TEST(AttributedTextTest, AnEmptyRangeWithinTheTextChangesNothingAndSucceeds) {
  AttributedText text = AttributedText::plain("ab");
  // {2, 0} lies at the very end of "ab", so it is in range and succeeds, yet adds no empty run.
  EXPECT_TRUE(text.addAttributes({2, 0}, [](TextRun& run) { run.kern = 1; }));
  EXPECT_EQ(text, AttributedText::plain("ab"));
}

struct RangeTextCase {
  std::string name;
  std::string text;
  Utf16Range range;
};

class RangeFromStringTest : public ::testing::TestWithParam<RangeTextCase> {};

TEST_P(RangeFromStringTest, ReadsTheFirstTwoNumbers) {
  // Braces are optional, numbers after the second are ignored, missing numbers read as 0, and a
  // number too big saturates to the largest value.
  EXPECT_EQ(rangeFromString(GetParam().text), GetParam().range);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RangeFromStringTest,
    ::testing::Values(RangeTextCase{"Written", "{4, 2}", {4, 2}},
                      RangeTextCase{"Bare", "7 9 11", {7, 9}},
                      RangeTextCase{"OneNumber", "{5}", {5, 0}},
                      RangeTextCase{"NoNumber", "range", {0, 0}},
                      RangeTextCase{"Saturates", "{99999999999999999999999, 1}", {~0ull, 1}}),
    CaseName());

// Ranges and sizes are written as "{a, b}". sizeFromString allows spaces and signs, but without
// braces or with one number it gives an empty Size.
TEST(TextFormsTest, RangeAndSizeWriteAsThePlatformDoes) {
  EXPECT_EQ(stringFromRange({4, 2}), "{4, 2}");
  EXPECT_EQ(rangeFromString(stringFromRange({12, 0})), (Utf16Range{12, 0}));
  EXPECT_EQ(stringFromSize({3, 1.5}), "{3, 1.5}");
  EXPECT_EQ(sizeFromString("{3, 1.5}"), (Size{3, 1.5}));
  EXPECT_EQ(sizeFromString(" { -2 ,0.25 } "), (Size{-2, 0.25}));
  EXPECT_EQ(sizeFromString("{3}"), Size{});
  EXPECT_EQ(sizeFromString("3, 4"), Size{});
}

// The attributes a font writes rebuild the same font. A missing size, a name that is not a string,
// a size given as a string, or a size of 0 each give no font.
TEST(TextFormsTest, FontDescriptorAttributesDescribeTheFont) {
  const Font helvetica("Helvetica", 14);
  EXPECT_EQ(Font::withDescriptorAttributes(helvetica.descriptorAttributes()), helvetica);
  EXPECT_FALSE(Font::withDescriptorAttributes({{"NSFontNameAttribute", "Helvetica"}}));
  EXPECT_FALSE(
      Font::withDescriptorAttributes({{"NSFontNameAttribute", 3}, {"NSFontSizeAttribute", 14}}));
  EXPECT_FALSE(Font::withDescriptorAttributes(
      {{"NSFontNameAttribute", "Helvetica"}, {"NSFontSizeAttribute", "14"}}));
  EXPECT_FALSE(Font::withDescriptorAttributes(
      {{"NSFontNameAttribute", "Helvetica"}, {"NSFontSizeAttribute", 0}}));
}

}  // namespace
}  // namespace platform::ui
