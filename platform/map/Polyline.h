// Polyline: an open line through a list of coordinates, in order (a driven route).
//
//   auto route = Polyline::polylineWithCoordinates({{31.20, 121.40}, {31.25, 121.47}});
//   route->pointCount();                 // 2
//   route->coordinate();                 // {31.225, 121.435}
//
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/map/Overlay.h"

namespace platform::map {

class Polyline final : public Overlay {
 public:
  static std::shared_ptr<Polyline> polylineWithCoordinates(std::vector<Coordinate> coordinates);

  const std::vector<Coordinate>& coordinates() const { return coordinates_; }
  std::size_t pointCount() const { return coordinates_.size(); }

  // Coordinate::invalid() for a line without valid points.
  Coordinate coordinate() const override;
  // The box around the valid points; an empty region at Coordinate::invalid() without any.
  CoordinateRegion boundingRegion() const override;

 private:
  explicit Polyline(std::vector<Coordinate> coordinates) : coordinates_(std::move(coordinates)) {}

  std::vector<Coordinate> coordinates_;
};

}  // namespace platform::map
