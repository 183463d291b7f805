/*
 * Tests the CRBoost colour helpers: the conversions between Color and two text forms (#rrggbbaa
 * hex and a braced list of numbers), plus lightening, darkening, contrast choice, inversion and
 * random colours. expectNear compares all four components within a tolerance, because text and
 * 255ths rarely reproduce doubles exactly. The hex and braced forms each get a parameter table of
 * accepted and rejected inputs, and the random helpers are sampled in a loop.
 */
#include "app/ui/CRBoostColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace CRBoost::color {
namespace {

// Green is 128/255, the value hex digits 80 give.
constexpr Color kOrange{1, 128 / 255.0, 0};

// The default tolerance is for values meant to match exactly; callers loosen it for three-decimal
// text or HSB round trips.
void expectNear(const Color& actual, const Color& expected, double within = 1e-9) {
  EXPECT_NEAR(actual.r, expected.r, within);
  EXPECT_NEAR(actual.g, expected.g, within);
  EXPECT_NEAR(actual.b, expected.b, within);
  EXPECT_NEAR(actual.a, expected.a, within);
}

struct HexCase {
  const char* name;
  const char* text;
  std::optional<Color> expected;
};
void PrintTo(const HexCase& c, std::ostream* out) {
  *out << c.name;
}

class CRBoostColorHexTest : public ::testing::TestWithParam<HexCase> {};

// The first character is skipped whatever it is, and then exactly six or eight hex digits must
// follow. So "FF8000" leaves only five digits, "#FF80001" leaves seven, and an "x", a sign or a
// blank rejects the text.
TEST_P(CRBoostColorHexTest, ReadsSixOrEightDigitsAfterTheFirstCharacter) {
  const std::optional<Color> color = colorWithHex(GetParam().text);
  ASSERT_EQ(color.has_value(), GetParam().expected.has_value());
  if (color) expectNear(*color, *GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, CRBoostColorHexTest,
                         ::testing::Values(HexCase{"Opaque", "#FF8000", kOrange},
                                           HexCase{"WithAlpha", "#FF800080",
                                                   kOrange.withAlpha(128 / 255.0)},
                                           HexCase{"LowerCase", "#ff8000", kOrange},
                                           HexCase{"AnyFirstCharacter", "xFF8000", kOrange},
                                           HexCase{"WithoutNumberSign", "FF8000", std::nullopt},
                                           HexCase{"EightCharacters", "#FF80001", std::nullopt},
                                           HexCase{"NotHexDigits", "#GG8000", std::nullopt},
                                           HexCase{"HexPrefix", "#0x8000", std::nullopt},
                                           HexCase{"Signed", "#-F8000", std::nullopt},
                                           HexCase{"Blank", "#FF 800", std::nullopt},
                                           HexCase{"Empty", "", std::nullopt}));

TEST(CRBoostColorTest, HexWritesLowerCaseDigitsOfTruncatedComponents) {
  EXPECT_EQ(hex(Color::white()), "#ffffffff");
  EXPECT_EQ(hex(Color(0.5, 0.999, 0, 0.25)), "#7ffe003f");
  EXPECT_EQ(hex(Color(1.5, -0.2, 0, 1)), "#ff0000ff");  // components count within 0 to 1
}

struct StringCase {
  const char* name;
  const char* text;
  std::optional<Color> expected;
  int components;
};
void PrintTo(const StringCase& c, std::ostream* out) {
  *out << c.name;
}

class CRBoostColorStringTest : public ::testing::TestWithParam<StringCase> {};

// Two numbers mean white and alpha, while three or four mean RGB with optional alpha, which
// defaults to opaque. Colour numbers above 1 are read as 255ths (128 → 0.502), but alpha is not,
// so a 2 stays 2. The tolerance is 1e-3 because the text carries three decimals.
TEST_P(CRBoostColorStringTest, ReadsTwoThreeOrFourNumbersInBraces) {
  const std::optional<Color> color = colorWithString(GetParam().text);
  ASSERT_EQ(color.has_value(), GetParam().expected.has_value());
  if (!color) return;
  expectNear(*color, *GetParam().expected, 1e-3);
  EXPECT_EQ(color->numberOfComponents(), GetParam().components);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CRBoostColorStringTest,
    ::testing::Values(StringCase{"In255ths", "{255,128,0}", kOrange, 4},
                      StringCase{"Fractions", "{1,0.502,0}", kOrange, 4},
                      StringCase{"AlphaNeverIn255ths", "{255,128,0,2}", kOrange.withAlpha(2), 4},
                      StringCase{"WhiteAndAlpha", "{0.5,1}", Color::withWhite(0.5, 1), 2},
                      StringCase{"Blanks", "{ 0.2, 0.4, 0.6 }", Color(0.2, 0.4, 0.6), 4},
                      StringCase{"FiveNumbers", "{1,1,1,1,1}", std::nullopt, 0},
                      StringCase{"OneNumber", "{1}", std::nullopt, 0},
                      StringCase{"Empty", "{}", std::nullopt, 0},
                      StringCase{"NoBraces", "1,0.5,0", std::nullopt, 0},
                      StringCase{"OpenBraceOnly", "{", std::nullopt, 0}));

// Three decimals per component: four for an RGB colour, two for a white colour, and the white form
// reads back still with two components.
TEST(CRBoostColorTest, StringWritesTheComponentsAColourHas) {
  EXPECT_EQ(string(kOrange), "{1.000,0.502,0.000,1.000}");
  EXPECT_EQ(string(Color::withWhite(0.5, 1)), "{0.500,1.000}");
  EXPECT_EQ(colorWithString(string(Color::withWhite(0.25, 0.5)))->numberOfComponents(), 2);
}

// Starting from hue, saturation and brightness 0.5: lightening by 0.2 gives hue and brightness
// 0.6, and darkening gives hue 0.45 and brightness 0.4. Saturation stays, and alpha 0.3 becomes 1
// both ways.
TEST(CRBoostColorTest, LightenAndDarkenScaleHueAndBrightness) {
  const Color base = Color::withHSB(0.5, 0.5, 0.5, 0.3);
  const platform::ui::HSB lighter = lighten(base, 0.2f).hsb();
  EXPECT_NEAR(lighter.hue, 0.6, 1e-6);
  EXPECT_NEAR(lighter.saturation, 0.5, 1e-6);
  EXPECT_NEAR(lighter.brightness, 0.6, 1e-6);
  EXPECT_EQ(lighter.alpha, 1);
  const platform::ui::HSB darker = darken(base, 0.2f).hsb();
  EXPECT_NEAR(darker.hue, 0.45, 1e-6);
  EXPECT_NEAR(darker.saturation, 0.5, 1e-6);
  EXPECT_NEAR(darker.brightness, 0.4, 1e-6);
  EXPECT_EQ(darker.alpha, 1);
}

TEST(CRBoostColorTest, LighterOrDarkerAndWhiteOrBlackFollowTheWhiteLevel) {
  // White 0.2 and white 1 both give 0.8 grey, while white 0.5 at alpha 0.5 gives 0.4 grey.
  expectNear(lighterOrDarker(Color::withWhite(0.2, 1)), Color(0.8, 0.8, 0.8), 1e-6);
  expectNear(lighterOrDarker(Color::white()), Color(0.8, 0.8, 0.8), 1e-6);
  expectNear(lighterOrDarker(Color::withWhite(0.5, 0.5)), Color(0.4, 0.4, 0.4), 1e-6);
  // The switch lies between 0.34 and 0.35 white: below it gives white, from it upward gives black.
  EXPECT_EQ(whiteOrBlack(Color::withWhite(0.34, 1)), Color::white());
  EXPECT_EQ(whiteOrBlack(Color::withWhite(0.35, 1)), Color::black());
  EXPECT_EQ(whiteOrBlack(Color(0, 0, 1)), Color::white());  // a dark blue
  EXPECT_EQ(whiteOrBlack(Color(1, 1, 0)), Color::black());
}

TEST(CRBoostColorTest, OppositeColorInvertsAndIsOpaque) {
  // Each channel becomes 1 minus itself (0.25 → 0.75), and alpha is forced to 1.
  expectNear(oppositeColor(Color(1, 0.25, 0, 0.5)), Color(0, 0.75, 1, 1));
}

// True when the component lies in 0..1 and is a whole multiple of 1/255 within 1e-9.
bool isWhole255th(double component) {
  const double scaled = component * 255;
  return component >= 0 && component <= 1 && std::abs(scaled - std::round(scaled)) < 1e-9;
}

TEST(CRBoostColorTest, RandomColoursAreOpaqueWhole255thsAndMixHalfway) {
  for (int i = 0; i < 50; ++i) {
    const Color random = randomColor();
    EXPECT_TRUE(isWhole255th(random.r) && isWhole255th(random.g) && isWhole255th(random.b));
    EXPECT_EQ(random.a, 1);
    const Color mixed = randomColorMix(Color(1, 1, 1, 0.2));
    EXPECT_GE(mixed.r, 0.5);
    EXPECT_GE(mixed.g, 0.5);
    EXPECT_GE(mixed.b, 0.5);
    EXPECT_EQ(mixed.a, 1);
  }
}

}  // namespace
}  // namespace CRBoost::color
