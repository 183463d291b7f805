/*
 * Tests Color: conversion to HSB and back for hues all around the circle and for greys, clamping
 * of the inputs to withHSB, the component count and equality of greys, and whiteLevel for greys
 * and colours.
 */
#include "platform/ui/Color.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/CaseName.h"

namespace platform::ui {
namespace {

using support::CaseName;

struct HsbCase {
  std::string name;
  Color color;
  HSB hsb;
};

class ColorHsbTest : public ::testing::TestWithParam<HsbCase> {};

TEST_P(ColorHsbTest, ReadsAndMakesTheSameColour) {
  // For Rose (0.8, 0.2, 0.5), brightness is the largest component 0.8 and saturation is (0.8 −
  // 0.2) / 0.8 = 0.75.
  const HSB hsb = GetParam().color.hsb();
  EXPECT_NEAR(hsb.hue, GetParam().hsb.hue, 1e-9);
  EXPECT_NEAR(hsb.saturation, GetParam().hsb.saturation, 1e-9);
  EXPECT_NEAR(hsb.brightness, GetParam().hsb.brightness, 1e-9);
  // Alpha passes through unchanged, so it is compared exactly.
  EXPECT_EQ(hsb.alpha, GetParam().hsb.alpha);
  // Building the colour again from its own HSB must give back the starting components.
  const Color back = Color::withHSB(hsb.hue, hsb.saturation, hsb.brightness, hsb.alpha);
  EXPECT_NEAR(back.r, GetParam().color.r, 1e-9);
  EXPECT_NEAR(back.g, GetParam().color.g, 1e-9);
  EXPECT_NEAR(back.b, GetParam().color.b, 1e-9);
}

// One colour in each sixth of the hue circle, and the greys.
INSTANTIATE_TEST_SUITE_P(
    Sectors, ColorHsbTest,
    ::testing::Values(HsbCase{"Orange", {1, 0.5, 0, 1}, {1.0 / 12, 1, 1, 1}},
                      HsbCase{"Lime", {0.5, 1, 0, 1}, {3.0 / 12, 1, 1, 1}},
                      HsbCase{"Mint", {0, 0.8, 0.4, 0.5}, {5.0 / 12, 1, 0.8, 0.5}},
                      HsbCase{"Azure", {0, 0.5, 1, 1}, {7.0 / 12, 1, 1, 1}},
                      HsbCase{"Violet", {0.5, 0, 1, 1}, {9.0 / 12, 1, 1, 1}},
                      HsbCase{"Rose", {0.8, 0.2, 0.5, 1}, {11.0 / 12, 0.75, 0.8, 1}},
                      HsbCase{"Grey", Color::withWhite(0.4, 1), {0, 0, 0.4, 1}},
                      HsbCase{"Black", Color::black(), {0, 0, 0, 1}}),
    CaseName());

TEST(ColorTest, HueSaturationAndBrightnessAreTakenWithinZeroToOne) {
  // Hue 1.2 and brightness 1.5 are both clamped to 1.
  EXPECT_EQ(Color::withHSB(1.2, 1, 1.5, 1), Color::withHSB(1, 1, 1, 1));
  // Hue 1 gives red, the same as hue 0.
  EXPECT_EQ(Color::withHSB(1, 1, 1, 1), Color(1, 0, 0));  // the hue circle closes at red
  // Saturation −1 clamps to 0, giving a grey at brightness 0.5.
  EXPECT_EQ(Color::withHSB(0.5, -1, 0.5, 1), Color(0.5, 0.5, 0.5));
}

TEST(ColorTest, GreysHaveTwoComponentsAndCompareByTheirComponents) {
  EXPECT_EQ(Color::withWhite(1, 1).numberOfComponents(), 2);
  // withAlpha keeps a grey at two components.
  EXPECT_EQ(Color::gray().withAlpha(0.5).numberOfComponents(), 2);
  EXPECT_EQ(Color(1, 1, 1).numberOfComponents(), 4);
  // A grey white and the RGB white still compare equal.
  EXPECT_EQ(Color::white(), Color(1, 1, 1));
}

TEST(ColorTest, WhiteLevelOfAGreyIsItsWhiteAndOfAColourItsLuma) {
  EXPECT_DOUBLE_EQ(Color::withWhite(0.25, 1).whiteLevel(), 0.25);
  // A colour weights red 0.299 and blue 0.114, and white gives 1, so the weights add up to 1.
  EXPECT_DOUBLE_EQ(Color(1, 0, 0).whiteLevel(), 0.299);
  EXPECT_DOUBLE_EQ(Color(0, 0, 1).whiteLevel(), 0.114);
  EXPECT_DOUBLE_EQ(Color(1, 1, 1).whiteLevel(), 1);
}

}  // namespace
}  // namespace platform::ui
