// Geographic positions for the map: a coordinate in degrees, a span of degrees and a region (a
// centre with a span), plus the two ways the screens make a region.
//
//   Coordinate start{31.2304, 121.4737};
//   CoordinateRegion around{start, {0.005, 0.005}};
//   auto walk = makeRegionWithDistance(start, 1000, 1000);   // about 0.009 degrees each way
//
// Plain values; any thread.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>

namespace platform::map {

struct Coordinate {
  double latitude = 0;
  double longitude = 0;

  // The coordinate the platform uses for "no position".
  static constexpr Coordinate invalid() { return {-180, -180}; }
  // Latitude within ±90 and longitude within ±180 (NaN is neither).
  bool isValid() const {
    return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
  }
  bool operator==(const Coordinate&) const = default;
};

// Degrees from one edge of a region to the other.
struct CoordinateSpan {
  double latitudeDelta = 0;
  double longitudeDelta = 0;
  bool operator==(const CoordinateSpan&) const = default;
};

// The span of the whole globe: no region is wider.
inline constexpr CoordinateSpan kWholeWorldSpan{180, 360};

struct CoordinateRegion {
  Coordinate center;
  CoordinateSpan span;

  // A valid centre and spans within 0 to 180 (latitude) and 0 to 360 (longitude) degrees.
  bool isValid() const;
  bool operator==(const CoordinateRegion&) const = default;
};

// The region centred on `center` that is `latitudinalMeters` tall and `longitudinalMeters` wide
// on a spherical earth; a width that would pass a pole is clamped to the whole globe.
CoordinateRegion makeRegionWithDistance(Coordinate center, double latitudinalMeters,
                                        double longitudinalMeters);

// The smallest region holding every valid coordinate of the list; none when it has none.
std::optional<CoordinateRegion> boundingRegion(std::span<const Coordinate> coordinates);

// Readable forms for test failures: "{31.2304, 121.4737}".
std::ostream& operator<<(std::ostream& out, const Coordinate& c);
std::ostream& operator<<(std::ostream& out, const CoordinateSpan& s);
std::ostream& operator<<(std::ostream& out, const CoordinateRegion& r);

}  // namespace platform::map
