#include "platform/location/CoordinateConverter.h"

#include <cmath>
#include <numbers>

namespace platform::location::CoordinateConverter {
namespace {

constexpr double kPi = std::numbers::pi;
// The semi-major axis and eccentricity squared of the Krasovsky 1940 ellipsoid the datum uses.
constexpr double kSemiMajorAxis = 6378245.0;
constexpr double kEccentricitySquared = 0.00669342162296594323;

constexpr double kMinLongitude = 72.004;
constexpr double kMaxLongitude = 137.8347;
constexpr double kMinLatitude = 0.8293;
constexpr double kMaxLatitude = 55.8271;

// The wave terms both offsets share.
double commonWaves(double x) {
  return (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
}

// The offset series of the formula; x and y are degrees east and north of (105 E, 35 N).
double transformLat(double x, double y) {
  return -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::abs(x)) +
         commonWaves(x) + (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0 +
         (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
}

double transformLon(double x, double y) {
  return 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::abs(x)) +
         commonWaves(x) + (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0 +
         (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
}

// Past an edge of the box (or not a number).
bool isOutsideChina(map::Coordinate wgs84) {
  return !(wgs84.longitude >= kMinLongitude && wgs84.longitude <= kMaxLongitude &&
           wgs84.latitude >= kMinLatitude && wgs84.latitude <= kMaxLatitude);
}

}  // namespace

map::Coordinate wgs84ToGcj02(map::Coordinate wgs84) {
  if (isOutsideChina(wgs84)) return wgs84;
  const double x = wgs84.longitude - 105.0;
  const double y = wgs84.latitude - 35.0;
  const double radLat = wgs84.latitude / 180.0 * kPi;
  const double sinLat = std::sin(radLat);
  const double magic = 1 - kEccentricitySquared * sinLat * sinLat;
  const double sqrtMagic = std::sqrt(magic);
  const double dLat = (transformLat(x, y) * 180.0) /
                      ((kSemiMajorAxis * (1 - kEccentricitySquared)) / (magic * sqrtMagic) * kPi);
  const double dLon =
      (transformLon(x, y) * 180.0) / (kSemiMajorAxis / sqrtMagic * std::cos(radLat) * kPi);
  return {wgs84.latitude + dLat, wgs84.longitude + dLon};
}

}  // namespace platform::location::CoordinateConverter
