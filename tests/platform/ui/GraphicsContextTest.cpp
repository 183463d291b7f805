/*
 * Checks the drawing context pixel by pixel: each test makes a context a few points wide, draws
 * fills, images, masks or a whole view tree into it, and reads RGBA bytes back from the image it
 * produces. Expected bytes use straight alpha, not premultiplied alpha, so a half-covered red
 * pixel reads as full red with alpha near 128. Contexts are made at scale 1 unless a test picks
 * another, so one point is one pixel.
 */
#include "platform/ui/GraphicsContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace platform::ui {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

constexpr Pixel kClear{0, 0, 0, 0};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kBlack{0, 0, 0, 255};

// Makes a one-pixel-high image from the given RGBA values, left to right, appended four bytes at a
// time to the bitmap's flat buffer.
std::shared_ptr<Image> row(std::initializer_list<Pixel> pixels) {
  Bitmap bitmap{static_cast<int>(pixels.size()), 1, {}};
  for (const Pixel& p : pixels) bitmap.rgba.insert(bitmap.rgba.end(), p.begin(), p.end());
  return Image::fromBitmap(std::move(bitmap));
}

// Makes a context of the given point size at scale 1. A failed creation is recorded through
// EXPECT_TRUE, because ASSERT cannot stop a function that returns a value.
GraphicsContext context(Size size, BitmapOpacity opacity = BitmapOpacity::Transparent) {
  auto made = GraphicsContext::create(size, 1, opacity);
  EXPECT_TRUE(made);
  return std::move(*made);
}

TEST(GraphicsContextTest, FillsBlendOverWhatIsThere) {
  GraphicsContext c = context({2, 1});
  c.fill({0, 0, 1, 1}, Color::red().withAlpha(0.5));
  c.fill({0, 0, 1, 1}, Color::blue().withAlpha(0.5));
  const auto image = c.image();
  EXPECT_EQ(image->pixel(0, 0), (Pixel{85, 0, 170, 191}));  // blue half over red half
  EXPECT_EQ(image->pixel(1, 0), kClear);
}

// An opaque context starts black. White at alpha 128 over black gives about 128 in each channel
// while alpha stays 255, and a clear source pixel leaves the black untouched.
TEST(GraphicsContextTest, AnOpaqueBitmapStartsBlackAndStaysOpaque) {
  GraphicsContext c = context({2, 1}, BitmapOpacity::Opaque);
  c.drawImage(*row({{255, 255, 255, 128}, kClear}), {0, 0, 2, 1});
  const auto image = c.image();
  EXPECT_EQ(image->pixel(0, 0), (Pixel{128, 128, 128, 255}));
  EXPECT_EQ(image->pixel(1, 0), kBlack);
}

// The fill is (255, 128, 0). Multiplying by grey 128 gives 255 x 128/255 = 128, 128 x 128/255 ≈
// 64, and 0.
TEST(GraphicsContextTest, MultiplyDarkensByTheSourceWhereBothAreCovered) {
  GraphicsContext c = context({3, 1});
  c.fill({0, 0, 2, 1}, Color(1, 0.5, 0));
  c.drawImage(*row({{128, 128, 128, 255}, kClear, kWhite}), {0, 0, 3, 1}, BlendMode::Multiply);
  const auto image = c.image();
  EXPECT_EQ(image->pixel(0, 0), (Pixel{128, 64, 0, 255}));
  EXPECT_EQ(image->pixel(1, 0), (Pixel{255, 128, 0, 255}));  // nothing drawn over it
  EXPECT_EQ(image->pixel(2, 0), kWhite);                     // nothing under it
}

// The mask lets paint through in proportion to its alpha: all of it at the white pixel, 128/255 at
// the half-black pixel, and none at the clear one.
TEST(GraphicsContextTest, AMaskLimitsDrawingUntilItsStateIsRestored) {
  GraphicsContext c = context({3, 1});
  c.saveState();
  c.clipToMask({0, 0, 3, 1}, *row({kWhite, {0, 0, 0, 128}, kClear}));
  c.fill({0, 0, 3, 1}, Color::red());
  c.restoreState();
  c.restoreState();  // nothing saved: no change
  c.fill({2, 0, 1, 1}, Color::blue());
  const auto image = c.image();
  EXPECT_EQ(image->pixel(0, 0), kRed);
  EXPECT_EQ(image->pixel(1, 0), (Pixel{255, 0, 0, 128}));
  EXPECT_EQ(image->pixel(2, 0), kBlue);
}

// At scale 2 a 2 x 1 point context holds 4 x 2 pixels, so each source pixel covers two columns and
// both rows. pixel(0, 1) and pixel(3, 1) are the ends of the second row.
TEST(GraphicsContextTest, ImagesAreScaledIntoTheirRectangleAtTheContextsScale) {
  auto c = GraphicsContext::create({2, 1}, 2, BitmapOpacity::Transparent);
  ASSERT_TRUE(c);
  c->drawImage(*row({kRed, kBlue}), {0, 0, 2, 1});
  const auto image = c->image();
  EXPECT_EQ(image->size(), (Size{2, 1}));
  EXPECT_EQ(image->scale(), 2);
  ASSERT_EQ(image->pixelWidth(), 4);
  EXPECT_EQ(image->pixel(0, 1), kRed);
  EXPECT_EQ(image->pixel(3, 1), kBlue);
}

// Scale 0 takes the screen's scale, here 3. Setting the main scale to 0 afterwards brings back the
// default, as the later mainScale check shows. A size with zero width makes no context.
TEST(GraphicsContextTest, ScaleZeroIsTheScreensAndAnEmptySizeMakesNoContext) {
  Screen::setMainScale(3);
  const auto screen = GraphicsContext::create({1, 1}, 0, BitmapOpacity::Opaque);
  Screen::setMainScale(0);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->image()->scale(), 3);
  EXPECT_EQ(Screen::mainScale(), Screen::kDefaultScale);
  EXPECT_FALSE(GraphicsContext::create({0, 4}, 1, BitmapOpacity::Opaque));
}

// A 4 x 2 white view: a clipped red box in its right half holding a larger blue child, a hidden
// black view over everything and a half-transparent image view on its first pixel.
std::shared_ptr<View> scene() {
  auto root = View::create({0, 0, 4, 2});
  root->setBackgroundColor(Color::white());
  auto box = View::create({2, 0, 2, 1});
  box->setBackgroundColor(Color::red());
  box->setClipsToBounds(true);
  // The child starts 1 point into the box, at root x 3, and is far larger than the 2 x 1 box.
  // Clipping leaves only root pixel (3, 0) blue.
  auto child = View::create({1, 0, 5, 5});
  child->setBackgroundColor(Color::blue());
  box->addSubview(child);
  root->addSubview(box);
  auto hidden = View::create({0, 0, 4, 2});
  hidden->setBackgroundColor(Color::black());
  hidden->setHidden(true);
  root->addSubview(hidden);
  auto picture = ImageView::create({0, 0, 1, 1});
  picture->setImage(row({kBlack}));
  // Half alpha on the view turns its black image into 128 grey over the white root.
  picture->setAlpha(0.5);
  root->addSubview(picture);
  return root;
}

TEST(GraphicsContextTest, DrawsAViewHierarchyAsItShows) {
  GraphicsContext c = context({4, 2});
  c.drawViewHierarchy(*scene(), {0, 0, 4, 2});
  const auto image = c.image();
  EXPECT_EQ(image->pixel(0, 0), (Pixel{128, 128, 128, 255}));  // half black over white
  EXPECT_EQ(image->pixel(1, 0), kWhite);
  EXPECT_EQ(image->pixel(2, 0), kRed);
  EXPECT_EQ(image->pixel(3, 0), kBlue);   // the child, inside the box
  EXPECT_EQ(image->pixel(3, 1), kWhite);  // the child, cut off below the box
}

// The bounds are 2 x 1 points and the rectangle is 4 x 1, so everything is drawn twice as wide.
// The sublayer at x 1, width 1 lands on pixels 2 and 3 over the red contents, and pixel 1 stays
// red.
TEST(GraphicsContextTest, DrawsLayerContentsAndScalesTheBoundsIntoTheRectangle) {
  auto view = View::create({0, 0, 2, 1});
  auto sublayer = std::make_shared<Layer>();
  sublayer->frame = {1, 0, 1, 1};
  sublayer->contents = row({kBlue});
  view->layer().sublayers.push_back(sublayer);
  view->layer().contents = row({kRed, kRed});
  GraphicsContext c = context({4, 1});
  c.drawViewHierarchy(*view, {0, 0, 4, 1});
  const auto image = c.image();
  EXPECT_EQ(image->pixel(1, 0), kRed);
  EXPECT_EQ(image->pixel(2, 0), kBlue);
  EXPECT_EQ(image->pixel(3, 0), kBlue);
}

}  // namespace
}  // namespace platform::ui
