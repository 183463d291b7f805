/*
 * Tests the conversion between AttributedText and a JSON form. That form is a "string" text plus
 * an "attribute" object, which maps each attribute name to a list of runs; each run is a "range"
 * text of the form {location, length} and a "value" object. notice() builds a shared sample that
 * several tests write and then read back, and runs() pulls one attribute's list out of
 * attributeJSON. The writing tests check run order and merging, and the reading tests check round
 * trips, the loss of attachments, and the dropping of each malformed run while its well-formed
 * neighbours are kept. A last parameterised suite checks onlyContainsAchromaticColor against
 * per-letter colour sequences.
 */
#include "app/ui/CRBoostAttributedString.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/ui/CRBoostColor.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"

namespace CRBoost::attributedString {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::ParagraphStyle;
using platform::ui::Shadow;
using platform::ui::TextAlignment;
using platform::ui::TextRun;
using platform::ui::UnderlineStyle;

// "请查看官网说明" with a link over "官网" (3, 2) and a baseline offset over "查看官网" (1, 4).
AttributedText notice() {
  AttributedText text = AttributedText::plain("请查看官网说明");
  // The baseline offset added next overlaps this link, so the text splits into several text runs,
  // yet the read-back test still finds exactly one range per attribute.
  text.addAttributes({3, 2}, [](TextRun& run) {
    run.link =
        platform::ui::TextLink{"https://example.org/", platform::ui::TextLink::Kind::Address};
  });
  text.addAttributes({1, 4}, [](TextRun& run) { run.baselineOffset = 2.5; });
  return text;
}

// The runs of one attribute: [range text, value] from the last to the first.
List runs(const AttributedText& text, std::string_view attribute) {
  // attributeJSON yields only the attribute map, so indexing by name gives one attribute's list
  // without the "string" member.
  return attributeJSON(text)[attribute].list();
}

// Text runs end up as red {0,1}, red plus kern {1,1}, plain {2,1} and red {3,2}, yet NSColor lists
// {3, 2} before {0, 2}; adjacent equal values are merged before being written.
TEST(CRBoostAttributedStringTest, WritesEachAttributesRunsFromTheLastToTheFirst) {
  AttributedText text = AttributedText::plain("ab-cd");
  text.addAttributes({0, 2}, [](TextRun& run) { run.color = Color::red(); });
  text.addAttributes({3, 2}, [](TextRun& run) { run.color = Color::red(); });
  text.addAttributes({1, 1}, [](TextRun& run) { run.kern = 1; });  // splits the first red run

  const Dictionary json = dumpJSON(text);
  EXPECT_EQ(json["string"].text(), "ab-cd");
  // Only attributes that some run carries appear as keys; the plain "-" adds nothing.
  EXPECT_EQ(json["attribute"].dictionary().keys(), (std::vector<std::string>{"NSColor", "NSKern"}));
  const List color = runs(text, "NSColor");
  ASSERT_EQ(color.size(), 2u);  // "ab" is one run of red although two text runs carry it
  EXPECT_EQ(color[0]["range"].text(), "{3, 2}");
  // Colours are written as lower-case #rrggbbaa hex, so opaque red has full red and full alpha
  // bytes.
  EXPECT_EQ(color[0]["value"]["color"].text(), "#ff0000ff");
  EXPECT_EQ(color[1]["range"].text(), "{0, 2}");
  // Kern covers a single run, so index 0 is its only entry.
  EXPECT_EQ(runs(text, "NSKern")[0]["value"]["kern"].doubleValue(), 1);
}

TEST(CRBoostAttributedStringTest, ALinkAndABaselineOffsetComeBackOverTheSameRanges) {
  // jsonString pretty-prints, and the reader accepts that indented form.
  const std::optional<AttributedText> back = stringWithJSONString(jsonString(notice()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->string(), "请查看官网说明");
  // Comparing whole lists checks the range and value of every run at once; the lines after pin the
  // concrete numbers.
  EXPECT_EQ(runs(*back, "NSLink"), runs(notice(), "NSLink"));
  EXPECT_EQ(runs(*back, "NSBaselineOffset"), runs(notice(), "NSBaselineOffset"));
  EXPECT_EQ(runs(*back, "NSLink")[0]["range"].text(), "{3, 2}");
  EXPECT_EQ(runs(*back, "NSLink")[0]["value"]["link"].text(), "https://example.org/");
  EXPECT_EQ(runs(*back, "NSBaselineOffset")[0]["range"].text(), "{1, 4}");
  // The address comes back as its text.
  for (const TextRun& run : back->runs()) {
    if (run.link) {
      // A link written from the Address kind reads back as the Text kind, while its written JSON
      // is the same, which is why the list comparisons above still pass.
      EXPECT_EQ(run.link->kind, platform::ui::TextLink::Kind::Text);
    }
  }
}

// Sets every supported attribute over two overlapping halves, round-trips the text, and compares
// it with a copy taken before the attachment was added, so only the attachment may differ.
TEST(CRBoostAttributedStringTest, EveryWrittenAttributeComesBackAndAnAttachmentIsLost) {
  AttributedText text = AttributedText::plain("派单ab");
  text.addAttributes({0, 2}, [](TextRun& run) {
    run.font = Font("Helvetica", 14);
    run.paragraphStyle = ParagraphStyle{.alignment = TextAlignment::Center,
                                        .headIndent = 4,
                                        .lineSpacing = 2,
                                        .lineHeightMultiple = 1.5,
                                        .hyphenationFactor = 0.5f};
    // Half-alpha colour: it reads back as #ff00007f because 0.5 × 255 = 127.5 is truncated to 127
    // (0x7f) when written.
    run.shadow = Shadow{.offset = {1, -2}, .blurRadius = 3, .color = Color(1, 0, 0, 0.5)};
    run.underline = UnderlineStyle::Single;
    run.backgroundColor = Color::yellow();
  });
  text.addAttributes({2, 2}, [](TextRun& run) {
    run.strokeColor = Color::blue();
    run.strikethroughColor = Color::green();
    run.underlineColor = Color::red();
    run.ligature = 0;
    run.strikethroughStyle = 1;
    run.strokeWidth = -3;
    run.textEffect = "_UIKitNewLetterpressStyle";
    run.obliqueness = 0.2;
    run.expansion = 0.1;
    run.writingDirection = std::vector<std::int64_t>{0, 1};
    run.verticalGlyphForm = 1;
  });
  // Reference for the round trip, copied before the attachment run exists.
  AttributedText expected = text;
  text.addAttributes({3, 1}, [](TextRun& run) {
    run.attachment =
        platform::ui::TextAttachment{platform::ui::Image::create({2, 2}, Color::red())};
  });

  // Goes straight through dumpJSON and stringWithJSON, with no JSON text in between.
  const std::optional<AttributedText> back = stringWithJSON(Value(dumpJSON(text)));
  ASSERT_TRUE(back);
  // Equal re-dumped forms show that the attachment over {3, 1} left no trace and that every other
  // attribute survived.
  EXPECT_EQ(dumpJSON(*back), dumpJSON(expected));
  const TextRun& first = back->runs().front();
  // The expected shadow colour comes from colorWithHex because writing loses precision: alpha 0.5
  // returns as 127/255.
  EXPECT_EQ(first.shadow, (Shadow{{1, -2}, 3, CRBoost::color::colorWithHex("#ff00007f")}));
  EXPECT_EQ(first.font, Font("Helvetica", 14));
  EXPECT_EQ(first.paragraphStyle->alignment, TextAlignment::Center);
  EXPECT_EQ(first.paragraphStyle->lineHeightMultiple, 1.5);
  // Stored as a float, so 0.5 is compared as a float, exactly representable.
  EXPECT_EQ(first.paragraphStyle->hyphenationFactor, 0.5f);
  for (const TextRun& run : back->runs()) EXPECT_FALSE(run.attachment);
}

// A stored attribute object with one good kern run over "a" and the case's run.
Value withGoodKern(std::string_view attribute, Value run) {
  // The good run covers "a", so after a bad case the only surviving attribute is NSKern with kern
  // 2 over {0, 1}.
  const Value good = Value(Dictionary{{"range", "{0, 1}"}, {"value", Dictionary{{"kern", 2}}}});
  // For an NSKern case the bad run shares the list with the good one, so dropping it must not drop
  // its neighbour.
  if (attribute == "NSKern") return Value(Dictionary{{"NSKern", List{good, std::move(run)}}});
  // Otherwise the bad run sits alone under its own name, so its whole attribute disappears while
  // NSKern stays.
  return Value(Dictionary{{"NSKern", List{good}}, {std::string(attribute), List{std::move(run)}}});
}

// range and value are taken as any Value so that cases can supply wrong types.
Value run(Value range, Value value) {
  return Value(Dictionary{{"range", std::move(range)}, {"value", std::move(value)}});
}

// One malformed-input case: name labels it, attribute picks where the bad run is placed, and run
// is the bad run.
struct SkippedCase {
  const char* name;
  const char* attribute;
  Value run;
};
// Makes gtest print the case name instead of the struct's raw bytes.
void PrintTo(const SkippedCase& c, std::ostream* out) {
  *out << c.name;
}

class CRBoostAttributedSkipTest : public ::testing::TestWithParam<SkippedCase> {};

// "ab😀cd" is six UTF-16 units long and the emoji takes units 2 and 3, so {5, 3} ends at 8, {7, 0}
// starts past 6, and {3, 1} splits the emoji's pair.
TEST_P(CRBoostAttributedSkipTest, SkipsTheRunAndKeepsTheOthers) {
  const AttributedText read =
      stringWithStringJsonAttribute("ab😀cd", withGoodKern(GetParam().attribute, GetParam().run));
  EXPECT_EQ(read.string(), "ab😀cd");
  // Comparing the whole map shows the bad run left nothing, not even an empty list under its name.
  EXPECT_EQ(Value(attributeJSON(read)),
            Value(Dictionary{{"NSKern", List{run("{0, 1}", Dictionary{{"kern", 2}})}}}));
}

// Well-formed kern value for cases whose fault lies in the range or the run itself.
const Dictionary kKern{{"kern", 1}};

// The overflow case uses the largest 64-bit unsigned length, so 1 plus it wraps past zero in 64
// bits; it must still be dropped. Numbers given as text, a number where hex or a link is due, an
// unknown alignment, attachments and unknown names are all dropped too.
INSTANTIATE_TEST_SUITE_P(
    Runs, CRBoostAttributedSkipTest,
    ::testing::Values(
        SkippedCase{"RangePastTheEnd", "NSKern", run("{5, 3}", kKern)},
        SkippedCase{"RangeStartPastTheEnd", "NSKern", run("{7, 0}", kKern)},
        SkippedCase{"RangeLengthOverflows", "NSKern", run("{1, 18446744073709551615}", kKern)},
        SkippedCase{"RangeCutsACharacter", "NSKern", run("{3, 1}", kKern)},
        SkippedCase{"RangeNotText", "NSKern", run(Value(List{1, 1}), kKern)},
        SkippedCase{"ValueEmpty", "NSKern", run("{1, 1}", Dictionary{})},
        SkippedCase{"ValueNotObject", "NSKern", run("{1, 1}", 1)},
        SkippedCase{"RunNotObject", "NSKern", Value("{1, 1}")},
        SkippedCase{"KernAsText", "NSKern", run("{1, 1}", Dictionary{{"kern", "1"}})},
        SkippedCase{"ColorNotHex", "NSColor", run("{1, 1}", Dictionary{{"color", "red"}})},
        SkippedCase{"ColorNumber", "NSColor", run("{1, 1}", Dictionary{{"color", 0xFF0000}})},
        SkippedCase{"FontSizeAsText", "NSFont",
                    run("{1, 1}", Dictionary{{"NSFontNameAttribute", "Helvetica"},
                                             {"NSFontSizeAttribute", "14"}})},
        SkippedCase{"AlignmentUnknown", "NSParagraphStyle",
                    run("{1, 1}", Dictionary{{"alignment", 9}})},
        SkippedCase{"SpacingAsText", "NSParagraphStyle",
                    run("{1, 1}", Dictionary{{"lineHeightMultiple", "2"}})},
        SkippedCase{"ShadowOffsetNumber", "NSShadow", run("{1, 1}", Dictionary{{"offset", 3}})},
        SkippedCase{"ShadowColorNotHex", "NSShadow",
                    run("{1, 1}", Dictionary{{"radius", 2}, {"color", "#12"}})},
        SkippedCase{"LinkNumber", "NSLink", run("{1, 1}", Dictionary{{"link", 3}})},
        SkippedCase{"DirectionWithText", "NSWritingDirection",
                    run("{1, 1}", Dictionary{{"direction", List{0, "1"}}})},
        SkippedCase{"Attachment", "NSAttachment", run("{1, 1}", Dictionary{{"image", "x"}})},
        SkippedCase{"UnknownAttribute", "NSSuperscript", run("{1, 1}", kKern)}));

// Runs must come as a list; a single run object given directly is ignored, leaving plain text.
TEST(CRBoostAttributedStringTest, AnAttributeWhoseRunsAreNotAListIsIgnored) {
  const Value attribute(Dictionary{{"NSKern", Dictionary{{"range", "{0, 1}"}, {"value", kKern}}}});
  EXPECT_EQ(stringWithStringJsonAttribute("ab", attribute), AttributedText::plain("ab"));
}

// Only a top-level object whose "string" is text is accepted; "attribute" may be missing, and an
// empty string gives an empty AttributedText.
TEST(CRBoostAttributedStringTest, ReadsOnlyAnObjectWithATextString) {
  EXPECT_FALSE(stringWithJSONString("3"));
  EXPECT_FALSE(stringWithJSONString("not json"));
  EXPECT_FALSE(stringWithJSON(Value(List{"a"})));
  EXPECT_FALSE(stringWithJSON(Value(Dictionary{{"string", 5}})));
  EXPECT_FALSE(stringWithJSON(Value(Dictionary{{"attribute", Dictionary{}}})));
  EXPECT_EQ(stringWithJSON(Value(Dictionary{{"string", "ab"}})), AttributedText::plain("ab"));
  EXPECT_EQ(stringWithJSONString(R"({"string": ""})"), AttributedText());
}

// The attribute map arrives as JSON text, and empty, malformed or non-object text gives plain
// text. notice()'s ranges end at unit 5, past the end of "ab", so none of them apply there.
TEST(CRBoostAttributedStringTest, AttributeTextReadsAsJsonAndIsPlainWhenEmptyOrBroken) {
  EXPECT_EQ(stringWithStringAttribute("ab", ""), AttributedText::plain("ab"));
  EXPECT_EQ(stringWithStringAttribute("ab", "{broken"), AttributedText::plain("ab"));
  EXPECT_EQ(stringWithStringAttribute("ab", "[1]"), AttributedText::plain("ab"));
  EXPECT_EQ(stringWithStringAttribute("ab", attributes(notice())), AttributedText::plain("ab"));
  const AttributedText read = stringWithStringAttribute("请查看官网说明", attributes(notice()));
  EXPECT_EQ(attributeJSON(read), attributeJSON(notice()));
}

// jsonString indents with two spaces and writes " : " between key and value; attributes writes the
// map compactly on one line.
TEST(CRBoostAttributedStringTest, JsonStringIsPrettyAndAttributesCompact) {
  const std::string pretty = jsonString(notice());
  EXPECT_NE(pretty.find("\n  \"string\" : \"请查看官网说明\""), std::string::npos);
  EXPECT_EQ(platform::Json::parse(pretty), Value(dumpJSON(notice())));
  EXPECT_EQ(attributes(notice()), platform::Json::write(attributeJSON(notice())));
  EXPECT_EQ(attributes(notice()).find('\n'), std::string::npos);
}

struct AchromaticCase {
  const char* name;
  // Appended one letter per run, with nullopt meaning the letter has no colour.
  std::vector<std::optional<Color>> colors;  // one per letter
  bool expected;
};
void PrintTo(const AchromaticCase& c, std::ostream* out) {
  *out << c.name;
}

class CRBoostAchromaticTest : public ::testing::TestWithParam<AchromaticCase> {};

// The cases show that adjacent equal colours merge into one run and that uncoloured letters are
// not counted. With one or two colour runs only the last one decides, so red then grey passes;
// three separate grey runs fail.
TEST_P(CRBoostAchromaticTest, LooksAtTheLastOfAtMostTwoColourRuns) {
  AttributedText text;
  for (const auto& color : GetParam().colors) text.append({.text = "x", .color = color});
  EXPECT_EQ(onlyContainsAchromaticColor(text), GetParam().expected);
}

const std::optional<Color> kNone;
const std::optional<Color> kGrey = Color::gray();
const std::optional<Color> kRed = Color::red();

INSTANTIATE_TEST_SUITE_P(
    Colours, CRBoostAchromaticTest,
    ::testing::Values(AchromaticCase{"NoColour", {kNone, kNone}, true},
                      AchromaticCase{"OneGrey", {kGrey, kGrey, kNone}, true},
                      AchromaticCase{"OneRed", {kRed}, false},
                      AchromaticCase{"RedThenGrey", {kRed, kNone, kGrey}, true},
                      AchromaticCase{"GreyThenRed", {kGrey, kRed}, false},
                      AchromaticCase{"ThreeRuns", {kGrey, kNone, kGrey, kNone, kGrey}, false}));

}  // namespace
}  // namespace CRBoost::attributedString
