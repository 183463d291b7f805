// OrderProgressMap: the freight in-progress screen's map: the markers a state puts on it (the
// start or the destination, each beside the driver), the region it centres on and the zoom
// steps. The order's two ends are read through their single-precision values.
//
//   map_.attach(mapView_, *order_);
//   map_.showMarkers(OrderProgressState::Markers::Start, walkerCoordinate);   // centres on start
//   map_.zoomAdd();                                                           // a little wider
//
// The region is the one last asked for, before the map fits it to its shape. Main thread only.
#pragma once

#include <memory>

#include "app/model/Order.h"
#include "platform/map/Annotation.h"
#include "platform/map/AnnotationView.h"
#include "platform/map/Coordinate.h"
#include "platform/map/MapView.h"
#include "trip/OrderProgressState.h"

class OrderProgressMap final {
 public:
  // Degrees of a centred region's spans, and of one zoom step.
  static constexpr double kCentredSpan = 0.005;
  static constexpr double kZoomStep = 0.00001;

  // The map to draw on (held weakly) and the order whose ends it marks.
  void attach(std::weak_ptr<platform::map::MapView> map, const Order& order);

  platform::map::Coordinate startCoordinate() const { return start_; }
  const platform::map::CoordinateRegion& region() const { return region_; }

  // Centres on the coordinate, when both its latitude and longitude are above 1.0.
  void locatePoint(platform::map::Coordinate coordinate);
  // Centres on the start and widens both spans by a step; zoomMinus narrows them by one.
  void zoomAdd();
  void zoomMinus();
  // Replaces every marker with the state's and the driver's at `driver`, then centres on the
  // start. Unchanged changes nothing.
  void showMarkers(OrderProgressState::Markers markers, platform::map::Coordinate driver);

  // The view of one of these markers, its image the marker's; none for any other annotation.
  static std::shared_ptr<platform::map::AnnotationView> viewForAnnotation(
      platform::map::MapView& map, const std::shared_ptr<platform::map::Annotation>& annotation);

 private:
  void showRegion();

  std::weak_ptr<platform::map::MapView> map_;
  platform::map::Coordinate start_;
  platform::map::Coordinate destination_;
  platform::map::CoordinateRegion region_;
};
