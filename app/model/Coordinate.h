// Coordinate: a position in degrees, as the entities and the location seam pass it around.
//
//   Coordinate pickup{31.2304, 121.4737};
//
// A plain value; any thread.
#pragma once

struct Coordinate {
  double latitude = 0;
  double longitude = 0;

  bool operator==(const Coordinate&) const = default;
};
