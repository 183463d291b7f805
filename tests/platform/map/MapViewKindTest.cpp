/*
 * Checks that a JSON layout of kind "MapView" builds a map view, binds its outlet and delegate to
 * the owning screen, and applies its boolean switches. SetUp points the resources directory at a
 * temporary folder, registers the MapScreen controller and the map view kind. load writes a layout
 * for "mapVC" into that folder, instantiates the controller through the storyboard and loads its
 * view. A misspelt attribute must make the load throw LayoutError.
 */
#include "platform/map/MapViewKind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/map/MapView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace platform::map {
namespace {

// The layout's owner, and the object that "delegate": "owner" resolves to.
class MapScreen final : public ui::ViewController, public ui::LayoutOwner, public MapViewDelegate {
 public:
  static std::shared_ptr<MapScreen> create() { return std::shared_ptr<MapScreen>(new MapScreen); }
  // Binds the layout's "mapView" outlet to the field below.
  void declareConnections(ui::Connections& connections) override {
    connections.outlet("mapView", mapView);
  }
  // Held weakly, so tests must lock() it to reach the map.
  std::weak_ptr<MapView> mapView;

 private:
  MapScreen() = default;
};

class MapViewKindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resources are looked up under the temporary folder where load writes its layout.
    env_.set("VARLO_RESOURCES_DIR", folder_.path().string());
    ui::ClassRegistry::registerViewController("MapScreen", [] { return MapScreen::create(); });
    registerMapViewKind();
  }

  std::shared_ptr<MapScreen> load(const std::string& map) {
    const auto path = folder_.path() / "layouts" / "Main_iPhone" / "mapVC.json";
    std::filesystem::create_directories(path.parent_path());
    support::writeBytes(
        path, R"({"class": "MapScreen", "view": {"kind": "View", "subviews": [)" + map + "]}}");
    auto screen = std::dynamic_pointer_cast<MapScreen>(
        ui::Storyboard::storyboardWithName("Main_iPhone")
            ->instantiateViewControllerWithIdentifier("mapVC"));
    // Asking for the view builds the hierarchy, so the outlet and delegate are set before the
    // screen is returned.
    screen->view();
    return screen;
  }

  support::TempFolder folder_;
  support::ScopedEnvironment env_;
};

TEST_F(MapViewKindTest, ALayoutMakesAMapWithItsDelegateAndSwitches) {
  auto screen = load(R"({"kind": "MapView", "outlet": "mapView", "frame": [0, 0, 320, 480],
      "delegate": "owner", "zoomEnabled": false, "scrollEnabled": false,
      "showsUserLocation": true})");
  auto map = screen->mapView.lock();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->frame(), ui::Rect(0, 0, 320, 480));
  // "owner" resolves to the screen that loaded the layout.
  EXPECT_EQ(map->delegate(), screen);
  EXPECT_FALSE(map->isZoomEnabled());
  EXPECT_FALSE(map->isScrollEnabled());
  EXPECT_TRUE(map->showsUserLocation());
}

TEST_F(MapViewKindTest, AMisspeltAttributeFailsTheLoad) {
  // "zoomEnabeld" is not a known attribute, so loading fails.
  EXPECT_THROW(load(R"({"kind": "MapView", "zoomEnabeld": false})"), ui::LayoutError);
}

}  // namespace
}  // namespace platform::map
