// Location: one position fix of the device. Immutable; an Object so that a list of fixes can
// travel in a Value (a notification's user info).
//
//   Location fix({31.2304, 121.4737}, 12.0, 5.0, 8.0, 90.0, 3.5, RunLoop::main().now());
//   double metres = fix.distanceFromLocation(Location({31.2404, 121.4737}));   // about 1112
//
// Accuracies, course and speed are negative when unknown. A plain value; any thread.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"
#include "platform/map/Coordinate.h"

namespace platform::location {

class Location final : public Object {
 public:
  static constexpr double kUnknown = -1.0;

  Location() = default;
  // A fix with the coordinate alone: altitude 0, everything else unknown.
  explicit Location(map::Coordinate coordinate, Date timestamp = 0)
      : coordinate_(coordinate), timestamp_(timestamp) {}
  Location(map::Coordinate coordinate, double altitude, double horizontalAccuracy,
           double verticalAccuracy, double course, double speed, Date timestamp)
      : coordinate_(coordinate),
        altitude_(altitude),
        horizontal_accuracy_(horizontalAccuracy),
        vertical_accuracy_(verticalAccuracy),
        course_(course),
        speed_(speed),
        timestamp_(timestamp) {}

  map::Coordinate coordinate() const { return coordinate_; }
  double altitude() const { return altitude_; }                       // metres above sea level
  double horizontalAccuracy() const { return horizontal_accuracy_; }  // metres
  double verticalAccuracy() const { return vertical_accuracy_; }      // metres
  double course() const { return course_; }                           // degrees from true north
  double speed() const { return speed_; }                             // metres per second
  Date timestamp() const { return timestamp_; }

  // Metres along the great circle between the two coordinates, on a sphere of the earth's mean
  // radius; altitude plays no part.
  double distanceFromLocation(const Location& other) const;

  // "<+31.23040000,+121.47370000> +/- 5.00m (speed 3.50 mps / course 90.00) @ 1700000000".
  std::string description() const override;

  bool operator==(const Location& other) const;

 private:
  map::Coordinate coordinate_;
  double altitude_ = 0;
  double horizontal_accuracy_ = kUnknown;
  double vertical_accuracy_ = kUnknown;
  double course_ = kUnknown;
  double speed_ = kUnknown;
  Date timestamp_ = 0;
};

std::ostream& operator<<(std::ostream& out, const Location& location);

}  // namespace platform::location
