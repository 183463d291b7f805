/*
 * Builds a polyline and answers both Overlay queries from the box around its coordinates; its
 * coordinate is that box's centre, not an average of the points.
 */
#include "platform/map/Polyline.h"

namespace platform::map {

std::shared_ptr<Polyline> Polyline::polylineWithCoordinates(std::vector<Coordinate> coordinates) {
  return std::shared_ptr<Polyline>(new Polyline(std::move(coordinates)));
}

Coordinate Polyline::coordinate() const {
  return boundingRegion().center;
}

CoordinateRegion Polyline::boundingRegion() const {
  return map::boundingRegion(coordinates_).value_or(CoordinateRegion{Coordinate::invalid(), {}});
}

}  // namespace platform::map
