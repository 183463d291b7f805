/*
 * Registers the "MapView" kind: the factory makes a MapView without reading the node, then
 * configureMapView copies the layout's delegate and flags onto it.
 */
#include "platform/map/MapViewKind.h"

#include "platform/map/MapView.h"
#include "platform/ui/ViewKindRegistry.h"

namespace platform::map {

namespace {

void configureMapView(MapView& map, ui::LayoutNode& node) {
  // Each setter runs only when the node gives that attribute, so an absent one leaves the map's
  // default.
  if (auto delegate = node.target<MapViewDelegate>("delegate")) map.setDelegate(*delegate);
  if (auto zoom = node.boolean("zoomEnabled")) map.setZoomEnabled(*zoom);
  if (auto scroll = node.boolean("scrollEnabled")) map.setScrollEnabled(*scroll);
  if (auto shows = node.boolean("showsUserLocation")) map.setShowsUserLocation(*shows);
}

}  // namespace

void registerMapViewKind() {
  ui::ViewKindRegistry::registerKind<MapView>(
      "MapView", [](ui::LayoutNode&) { return MapView::create(); }, configureMapView);
}

}  // namespace platform::map
