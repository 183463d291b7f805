// CoordinateConverter: WGS-84 (what positioning gives) to GCJ-02 (the datum of mainland Chinese
// maps), by the published formula. Points outside the box around China (longitude 72.004 to
// 137.8347, latitude 0.8293 to 55.8271, edges inside) come back unchanged.
//
//   map::Coordinate shown = CoordinateConverter::wgs84ToGcj02({39.9042, 116.4074});
//   // about {39.905603, 116.413642}
//
// Pure functions; any thread.
#pragma once

#include "platform/map/Coordinate.h"

namespace platform::location::CoordinateConverter {

map::Coordinate wgs84ToGcj02(map::Coordinate wgs84);

}  // namespace platform::location::CoordinateConverter
