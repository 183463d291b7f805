// registerMapViewKind: lets layouts hold map views. After it, a layout may name the kind
// "MapView" with the map's own attributes: "delegate" ("owner"), "zoomEnabled", "scrollEnabled"
// and "showsUserLocation".
//
//   platform::map::registerMapViewKind();   // once, before a layout with a map loads
//   {"kind": "MapView", "outlet": "mapView", "frame": [0, 0, 320, 568], "delegate": "owner"}
//
// Registering again changes nothing. Main thread only.
#pragma once

namespace platform::map {

void registerMapViewKind();

}  // namespace platform::map
