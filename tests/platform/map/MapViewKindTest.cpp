#include "platform/map/MapViewKind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/Nib.h"
#include "tests/platform/foundation/ScopedEnvironment.h"
#include "tests/platform/foundation/TestFiles.h"

namespace platform::map {
namespace {

class MapOwner final : public ui::LayoutOwner, public MapViewDelegate {
 public:
  void declareConnections(ui::Connections& connections) override {
    connections.outlet("mapView", mapView);
  }
  std::weak_ptr<MapView> mapView;
};

class MapViewKindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("VARLO_RESOURCES_DIR", folder_.path().string());
    registerMapViewKind();
  }
  void writeNib(const std::string& text) {
    const auto path = folder_.path() / "layouts" / "nibs" / "RoutePanel.json";
    std::filesystem::create_directories(path.parent_path());
    testing::writeBytes(path, text);
  }

  testing::TempFolder folder_;
  testing::ScopedEnvironment env_;
};

TEST_F(MapViewKindTest, ANibHoldsAMapConnectedToItsOwner) {
  writeNib(R"({"topLevelObjects": [{"kind": "View", "subviews": [
    {"kind": "MapView", "outlet": "mapView", "frame": [0, 0, 320, 200], "delegate": "owner",
     "mapType": "hybrid", "showsUserLocation": true}]}]})");
  const auto owner = std::make_shared<MapOwner>();
  const auto views = ui::Nib::loadNamed("RoutePanel", owner);

  const auto map = owner->mapView.lock();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->frame(), ui::Rect(0, 0, 320, 200));
  EXPECT_EQ(map->delegate(), owner);
  EXPECT_EQ(map->mapType(), MapType::Hybrid);
  EXPECT_TRUE(map->showsUserLocation());
}

TEST_F(MapViewKindTest, AnUnknownMapTypeFailsTheLayout) {
  writeNib(R"({"topLevelObjects": [{"kind": "MapView", "mapType": "terrain"}]})");
  EXPECT_THROW(ui::Nib::loadNamed("RoutePanel"), ui::LayoutError);
}

}  // namespace
}  // namespace platform::map
