/*
 * Checks region validity, builds a region from distances on a sphere, builds the bounding box of a
 * coordinate list, and prints the three geographic types for test output. The degree limits come
 * from kWholeWorldSpan, so validity checks and clamping share one bound.
 */
#include "platform/map/Coordinate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

namespace platform::map {
namespace {

constexpr double kEarthRadiusMeters = 6'378'137.0;
// 6,378,137 × π / 180 gives about 111,319 metres per degree along a meridian.
constexpr double kMetersPerDegree = kEarthRadiusMeters * std::numbers::pi / 180.0;
constexpr double kMaxLatitudeDelta = kWholeWorldSpan.latitudeDelta;
constexpr double kMaxLongitudeDelta = kWholeWorldSpan.longitudeDelta;

}  // namespace

bool CoordinateRegion::isValid() const {
  return center.isValid() && span.latitudeDelta >= 0 && span.latitudeDelta <= kMaxLatitudeDelta &&
         span.longitudeDelta >= 0 && span.longitudeDelta <= kMaxLongitudeDelta;
}

CoordinateRegion makeRegionWithDistance(Coordinate center, double latitudinalMeters,
                                        double longitudinalMeters) {
  // A parallel shrinks with cos(latitude). At 60° a degree of longitude is about 55,660 m, so a
  // width of 1000 m gives about 0.018 degrees.
  double parallel = kMetersPerDegree * std::cos(center.latitude * std::numbers::pi / 180.0);
  double longitudeDelta =
      parallel > 0 ? longitudinalMeters / parallel : kMaxLongitudeDelta;  // at a pole
  return {center,
          {std::clamp(latitudinalMeters / kMetersPerDegree, 0.0, kMaxLatitudeDelta),
           std::clamp(longitudeDelta, 0.0, kMaxLongitudeDelta)}};
}

std::optional<CoordinateRegion> boundingRegion(std::span<const Coordinate> coordinates) {
  std::optional<Coordinate> low;
  Coordinate high;
  for (const Coordinate& c : coordinates) {
    // Invalid entries, such as Coordinate::invalid(), are skipped and do not widen the box.
    if (!c.isValid()) continue;
    if (!low) {
      low = high = c;
      continue;
    }
    low->latitude = std::min(low->latitude, c.latitude);
    low->longitude = std::min(low->longitude, c.longitude);
    high.latitude = std::max(high.latitude, c.latitude);
    high.longitude = std::max(high.longitude, c.longitude);
  }
  if (!low) return std::nullopt;
  // The centre is the midpoint of the box and the span is its size: latitudes 10 and 20 give
  // centre 15 and span 10. Longitudes are compared as plain numbers, so 179 and -179 give a
  // 358-degree span.
  return CoordinateRegion{
      {(low->latitude + high.latitude) * 0.5, (low->longitude + high.longitude) * 0.5},
      {high.latitude - low->latitude, high.longitude - low->longitude}};
}

std::ostream& operator<<(std::ostream& out, const Coordinate& c) {
  return out << '{' << c.latitude << ", " << c.longitude << '}';
}

std::ostream& operator<<(std::ostream& out, const CoordinateSpan& s) {
  return out << '{' << s.latitudeDelta << ", " << s.longitudeDelta << '}';
}

std::ostream& operator<<(std::ostream& out, const CoordinateRegion& r) {
  return out << '{' << r.center << ", " << r.span << '}';
}

}  // namespace platform::map
