// MapViewKind: the layout kind "MapView" (resources/layouts/README.md), so that scenes and nibs
// may hold a map: its `delegate` ("owner"), `mapType` (standard, satellite, hybrid) and
// `showsUserLocation`, besides the attributes of every view.
//
//   platform::map::registerMapViewKind();   // before the first layout that names a map loads
//
// Registering again changes nothing. Main thread only.
#pragma once

namespace platform::map {

void registerMapViewKind();

}  // namespace platform::map
