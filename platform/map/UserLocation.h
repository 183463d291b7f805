// UserLocation: the map's own annotation for the device's position. Each map has one
// (MapView::userLocation()); it is on the map while the map shows the user's location, and it
// knows a position from the first update after that (MapView::simulateUserLocationUpdate() in
// tests and on the device).
//
//   if (auto fix = map->userLocation()->location()) follow(*fix);
//   map->userLocation()->setTitle("司机当前位置");
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/map/Annotation.h"

namespace platform::map {

class MapView;

class UserLocation final : public Annotation {
 public:
  // The last position, or Coordinate::invalid() before the first one.
  Coordinate coordinate() const override { return location_.value_or(Coordinate::invalid()); }
  // The last position; none until the map has one.
  const std::optional<Coordinate>& location() const { return location_; }
  // True while the map shows the user's location (and so takes updates).
  bool isUpdating() const { return updating_; }

  std::string title() const override { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  std::string subtitle() const override { return subtitle_; }
  void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

 private:
  friend class MapView;
  UserLocation() = default;

  std::optional<Coordinate> location_;
  bool updating_ = false;
  std::string title_;
  std::string subtitle_;
};

}  // namespace platform::map
