/*
 * Implements Location's distance, text and stream output. The distance uses the haversine formula
 * on a sphere of the mean earth radius. The description formats every field into a fixed buffer,
 * and the stream operator prints that description.
 */
#include "platform/location/Location.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>

namespace platform::location {
namespace {

constexpr double kMeanEarthRadiusMeters = 6'371'008.8;

double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

}  // namespace

double Location::distanceFromLocation(const Location& other) const {
  // Haversine: well conditioned for the short distances the screens measure.
  const double lat1 = radians(coordinate_.latitude);
  const double lat2 = radians(other.coordinate_.latitude);
  const double halfLat = (lat2 - lat1) / 2;
  const double halfLon = radians(other.coordinate_.longitude - coordinate_.longitude) / 2;
  const double h = std::sin(halfLat) * std::sin(halfLat) +
                   std::cos(lat1) * std::cos(lat2) * std::sin(halfLon) * std::sin(halfLon);
  // Rounding can push h just above 1 for nearly antipodal points, and asin would then give NaN, so
  // h is clamped first. Worked example for 0.01° of latitude: halfLat is about 8.727e-5 rad and h
  // about 7.615e-9. The square root brings it back to 8.727e-5, and 2 × 6371008.8 × asin of that
  // is about 1112 m.
  return 2 * kMeanEarthRadiusMeters * std::asin(std::sqrt(std::min(h, 1.0)));
}

std::string Location::description() const {
  char text[160];
  // snprintf cuts the text to fit the 160 bytes and always ends it with a terminator. The
  // timestamp is printed in whole seconds.
  std::snprintf(text, sizeof text, "<%+.8f,%+.8f> +/- %.2fm (speed %.2f mps / course %.2f) @ %.0f",
                coordinate_.latitude, coordinate_.longitude, horizontal_accuracy_, speed_, course_,
                timestamp_);
  return text;
}

// Every field is compared exactly, so two fixes that differ only by rounding are not equal.
bool Location::operator==(const Location& other) const {
  return coordinate_ == other.coordinate_ && altitude_ == other.altitude_ &&
         horizontal_accuracy_ == other.horizontal_accuracy_ &&
         vertical_accuracy_ == other.vertical_accuracy_ && course_ == other.course_ &&
         speed_ == other.speed_ && timestamp_ == other.timestamp_;
}

std::ostream& operator<<(std::ostream& out, const Location& location) {
  return out << location.description();
}

}  // namespace platform::location
