// Overlay: a shape laid over an area of the map (a route). The map asks its delegate for the
// renderer that draws each overlay (MapViewDelegate::rendererForOverlay) and keeps it.
//
//   auto route = Polyline::polylineWithCoordinates(points);
//   map->addOverlay(route);
//   map->setRegion(map->regionThatFits(route->boundingRegion()), true);
//
// Main thread only.
#pragma once

#include "platform/map/Coordinate.h"

namespace platform::map {

class Overlay {
 public:
  virtual ~Overlay() = default;

  // The middle of the shape.
  virtual Coordinate coordinate() const = 0;
  // The smallest region that holds the whole shape.
  virtual CoordinateRegion boundingRegion() const = 0;
};

}  // namespace platform::map
