#include "platform/map/MapViewKind.h"

#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/ui/ViewKindRegistry.h"

namespace platform::map {

void registerMapViewKind() {
  ui::ViewKindRegistry::registerKind<MapView>(
      "MapView", [](ui::LayoutNode&) { return MapView::create(); },
      [](MapView& map, ui::LayoutNode& node) {
        if (auto delegate = node.target<MapViewDelegate>("delegate")) map.setDelegate(*delegate);
        if (auto type = node.choice<MapType>("mapType", {{"standard", MapType::Standard},
                                                         {"satellite", MapType::Satellite},
                                                         {"hybrid", MapType::Hybrid}})) {
          map.setMapType(*type);
        }
        if (auto shows = node.boolean("showsUserLocation")) map.setShowsUserLocation(*shows);
      });
}

}  // namespace platform::map
