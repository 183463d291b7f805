// CurrentLocationSource: how the entities learn how far the driver is from a point without
// depending on the location managers. The location manager installs a function that answers
// the distance in metres from its current location to a point (the platform's location
// distance), or none while it has no current location; with nothing installed there is none.
//
//   CurrentLocationSource::install([manager](Coordinate to) { return manager->metersTo(to); });
//   std::optional<double> metres = CurrentLocationSource::metersTo({31.2304, 121.4737});
//   CurrentLocationSource::install({});   // uninstalls
//
// Main thread.
#pragma once

#include <functional>
#include <optional>

#include "app/model/Coordinate.h"

class CurrentLocationSource final {
 public:
  using MetersTo = std::function<std::optional<double>(Coordinate point)>;

  CurrentLocationSource() = delete;

  // Replaces the installed function; an empty one leaves no current location.
  static void install(MetersTo metersTo);
  // Metres from the current location to `point`; none without a current location.
  static std::optional<double> metersTo(Coordinate point);
};
