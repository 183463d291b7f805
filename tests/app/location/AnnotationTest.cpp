/*
 * Tests the map annotation types. VLAnnotation is a position that a map reads through the base
 * Annotation interface. ReuseAnnotation is both a model holding an image and the view made from
 * it. WalkerAnnotation's view shows the driver's pin image from the resources. markerOf checks the
 * layout that marker views share and returns their image view, or null after a recorded failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/location/ReuseAnnotation.h"
#include "app/location/VLAnnotation.h"
#include "app/location/WalkerAnnotation.h"
#include "platform/foundation/Bundle.h"
#include "platform/map/PointAnnotation.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace app::test {
namespace {

using platform::ui::Image;
using platform::ui::ImageView;

// The one subview a marker view adds: its 30 by 35 image view at the origin.
std::shared_ptr<ImageView> markerOf(const platform::map::AnnotationView& view) {
  EXPECT_EQ(view.backgroundColor(), platform::ui::Color::clear());
  EXPECT_EQ(view.subviews().size(), 1u);
  // Returns null instead of reading an empty list, so the caller's ASSERT_NE stops the test.
  if (view.subviews().empty()) return nullptr;
  auto marker = std::dynamic_pointer_cast<ImageView>(view.subviews().front());
  EXPECT_NE(marker, nullptr);
  if (marker) {
    EXPECT_EQ(marker->frame(), (platform::ui::Rect{0, 0, 30, 35}));
  }
  return marker;
}

TEST(AnnotationTest, AMovedVLAnnotationIsWhereTheMapLooksNext) {
  const auto driver = VLAnnotation::create();
  driver->setTitle("我的位置");
  driver->setCoordinate({31.23, 121.47});
  const std::shared_ptr<platform::map::Annotation> onMap = driver;

  // The map holds the same object through its base pointer, so a later setCoordinate shows without
  // the annotation being added again.
  driver->setCoordinate({31.24, 121.48});
  EXPECT_EQ(onMap->coordinate(), (platform::map::Coordinate{31.24, 121.48}));
  EXPECT_EQ(onMap->title(), "我的位置");
}

TEST(AnnotationTest, AReuseAnnotationMadeForAMapShowsTheImageItHeldThen) {
  const auto pickup = ReuseAnnotation::create();
  pickup->setCoordinate({31.23, 121.47});
  pickup->setAnnoImage(Image::create({30, 35}, platform::ui::Color::red()));
  EXPECT_TRUE(pickup->subviews().empty());  // an annotation only

  // initWithAnnotation keeps the annotation and the reuse identifier it was given.
  const auto view = ReuseAnnotation::initWithAnnotation(pickup, "pickup");
  EXPECT_EQ(view->annotation(), pickup);
  EXPECT_EQ(view->reuseIdentifier(), "pickup");
  const auto marker = markerOf(*view);
  ASSERT_NE(marker, nullptr);
  // Nothing was held yet as the view was made, and a later image does not reach the marker.
  view->setAnnoImage(pickup->annoImage());
  EXPECT_EQ(marker->image(), nullptr);
}

TEST(AnnotationTest, AWalkerAnnotationShowsTheDriversPin) {
  // The resource folder is a temporary one holding a single image, copied in as
  // images/pin_driver.png and found through VARLO_RESOURCES_DIR. The marker's image name then
  // shows that the view loaded its pin by that name.
  support::TempFolder resources;
  std::filesystem::create_directories(resources.path() / "images");
  std::filesystem::copy_file(platform::Bundle::resourcePath("images/sample.png"),
                             resources.path() / "images" / "pin_driver.png");
  support::ScopedEnvironment env;
  env.set("VARLO_RESOURCES_DIR", resources.path().string());
  platform::Bundle::reload();

  const auto view =
      WalkerAnnotation::initWithAnnotation(platform::map::PointAnnotation::create(), "walker");
  platform::Bundle::reload();

  const auto marker = markerOf(*view);
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(marker->image(), nullptr);
  EXPECT_EQ(marker->image()->name(), "pin_driver");
}

}  // namespace
}  // namespace app::test
