// Annotation: something placed on a map at a coordinate, with an optional title and subtitle.
// The application's marker classes implement it; the map asks its delegate for the view that
// shows each one (MapViewDelegate::viewForAnnotation).
//
//   class Marker final : public Annotation {
//    public:
//     Coordinate coordinate() const override { return where; }
//     Coordinate where;
//   };
//   map->addAnnotation(std::make_shared<Marker>());
//
// An annotation may move: the map reads coordinate() again whenever it places its views.
// Main thread only.
#pragma once

#include <string>

#include "platform/map/Coordinate.h"

namespace platform::map {

class Annotation {
 public:
  virtual ~Annotation() = default;

  virtual Coordinate coordinate() const = 0;
  virtual std::string title() const { return {}; }
  virtual std::string subtitle() const { return {}; }
};

}  // namespace platform::map
