/*
 * Tests CRBoost image helpers that tag images with a number, scale, tint and recolour them,
 * snapshot views, and make colour swatches. Every result is checked pixel by pixel. row() builds a
 * one-pixel-high bitmap from RGBA bytes, so each expected value is exact. Tests that read the main
 * screen's scale set it first with Screen::setMainScale.
 */
#include "app/ui/CRBoostImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace CRBoost::image {
namespace {

using platform::ui::Bitmap;
using platform::ui::Image;
using platform::ui::Screen;
using platform::ui::View;
using Pixel = std::array<std::uint8_t, 4>;

constexpr Pixel kClear{0, 0, 0, 0};
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// Width is the pixel count and height is 1; each pixel adds four RGBA bytes, left to right.
ImagePtr row(std::initializer_list<Pixel> pixels) {
  Bitmap bitmap{static_cast<int>(pixels.size()), 1, {}};
  for (const Pixel& p : pixels) bitmap.rgba.insert(bitmap.rgba.end(), p.begin(), p.end());
  return Image::fromBitmap(std::move(bitmap));
}

class CRBoostImageTest : public ::testing::Test {};

// The type belongs to one image object: a fresh image, or a copy with another rendering mode,
// starts at 0.
TEST_F(CRBoostImageTest, TypeIsZeroUntilSetAndStaysWithTheImageOnly) {
  const ImagePtr icon = row({kWhite});
  EXPECT_EQ(type(*icon), 0u);
  setType(*icon, 7);
  EXPECT_EQ(type(*icon), 7u);
  EXPECT_EQ(type(*row({kWhite})), 0u);
  EXPECT_EQ(type(*icon->imageWithRenderingMode(Image::RenderingMode::AlwaysTemplate)), 0u);
}

// Size is in points and scale multiplies it, so {4, 2} at scale 2 is 8×4 pixels and (7, 3) is the
// bottom-right pixel. The source's clear half stays clear in a transparent bitmap but turns black
// in an opaque one. A null image or a zero dimension gives null.
TEST_F(CRBoostImageTest, ScaleToSizeDrawsIntoABitmapOfThatOpacityAndScale) {
  const ImagePtr source = row({{255, 0, 0, 255}, kClear});
  const ImagePtr clear = scaleToSize(source, {4, 2}, BitmapOpacity::Transparent, 2);
  ASSERT_TRUE(clear);
  EXPECT_EQ(clear->size(), (platform::ui::Size{4, 2}));
  EXPECT_EQ(clear->pixelWidth(), 8);
  EXPECT_EQ(clear->pixel(0, 0), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(clear->pixel(7, 3), kClear);
  const ImagePtr opaque = scaleToSize(source, {4, 2}, BitmapOpacity::Opaque, 2);
  EXPECT_EQ(opaque->pixel(7, 3), kBlack);
  EXPECT_FALSE(scaleToSize(nullptr, {4, 2}, BitmapOpacity::Opaque, 2));
  EXPECT_FALSE(scaleToSize(source, {0, 2}, BitmapOpacity::Opaque, 2));
}

TEST_F(CRBoostImageTest, ScalingImageUsesTheScreensScale) {
  Screen::setMainScale(3);
  // No scale is passed, so the result takes the main screen's 3, and 2 points become 6 pixels.
  const ImagePtr scaled = imageByScalingImage(row({kWhite}), {2, 2});
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->scale(), 3);
  EXPECT_EQ(scaled->pixelWidth(), 6);
}

TEST_F(CRBoostImageTest, ColorizingTintsWhereTheImageIsAndKeepsItsShading) {
  // White takes the colour, mid grey half of it, and the transparent pixel stays clear.
  const ImagePtr icon = row({kWhite, {128, 128, 128, 255}, kClear});
  const ImagePtr tinted = imageByColorizingImage(icon, platform::ui::Color(1, 0.5, 0));
  ASSERT_TRUE(tinted);
  EXPECT_EQ(tinted->scale(), 1);
  // Orange over white: 0.5 × 255 = 127.5 is written as 128 here, i.e. rounded.
  EXPECT_EQ(tinted->pixel(0, 0), (Pixel{255, 128, 0, 255}));
  EXPECT_EQ(tinted->pixel(1, 0), (Pixel{128, 64, 0, 255}));
  EXPECT_EQ(tinted->pixel(2, 0), kClear);
}

// Every pixel takes the colour's RGB whatever its own, and its alpha becomes the colour's alpha
// times its own. Here 127.5 becomes 127 and 100 × 0.5 gives 50, while the clear pixel keeps alpha
// 0.
TEST_F(CRBoostImageTest, RenderingRecoloursEveryPixelAndScalesItsAlpha) {
  const ImagePtr icon = row({kWhite, {10, 20, 30, 100}, kClear});
  const ImagePtr rendered = imageByRenderingImage(icon, platform::ui::Color(1, 0.5, 0.2, 0.5));
  ASSERT_TRUE(rendered);
  EXPECT_EQ(rendered->pixel(0, 0), (Pixel{255, 127, 51, 127}));
  EXPECT_EQ(rendered->pixel(1, 0), (Pixel{255, 127, 51, 50}));
  EXPECT_EQ(rendered->pixel(2, 0), (Pixel{255, 127, 51, 0}));
  const ImagePtr grey = imageByRenderingImage(icon, platform::ui::Color::withWhite(0.6, 1));
  // 0.6 × 255 = 153 in each channel.
  EXPECT_EQ(grey->pixel(0, 0), (Pixel{153, 153, 153, 255}));
}

// The view has no background and is drawn into an opaque bitmap, so uncovered pixels come out
// black, and the image view at x 1 supplies the white.
TEST_F(CRBoostImageTest, ImageFromViewIsAnOpaquePictureOfItsHierarchy) {
  Screen::setMainScale(1);
  const auto view = View::create({0, 0, 3, 1});
  auto dot = platform::ui::ImageView::create({1, 0, 1, 1});
  dot->setImage(row({kWhite}));
  view->addSubview(dot);
  const ImagePtr picture = imageFromView(view);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixelWidth(), 3);
  EXPECT_EQ(picture->pixel(0, 0), kBlack);  // a clear background over the opaque bitmap
  EXPECT_EQ(picture->pixel(1, 0), kWhite);
  // A 3×1 size at scale 2 gives 6×2 pixels; the dot covers pixels 2 and 3, so (3, 1) is white.
  EXPECT_EQ(imageFromView(view, {3, 1}, 2)->pixel(3, 1), kWhite);
  EXPECT_FALSE(imageFromView(nullptr));
}

// A swatch ignores the screen scale, so {2, 3} is exactly 2×3 pixels, and an empty size gives
// null.
TEST_F(CRBoostImageTest, ImageWithColorIsASwatchAtScaleOne) {
  const ImagePtr swatch = imageWithColor(platform::ui::Color::white(), {2, 3});
  ASSERT_TRUE(swatch);
  EXPECT_EQ(swatch->scale(), 1);
  EXPECT_EQ(swatch->pixelHeight(), 3);
  EXPECT_EQ(swatch->pixel(1, 2), kWhite);
  EXPECT_FALSE(imageWithColor(platform::ui::Color::white(), {0, 0}));
}

}  // namespace
}  // namespace CRBoost::image
