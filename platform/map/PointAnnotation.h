// PointAnnotation: the platform's ready-made annotation, a settable coordinate, title and
// subtitle.
//
//   auto pin = PointAnnotation::create({31.23, 121.47});
//   pin->setTitle("起点");
//   map->addAnnotation(pin);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/map/Annotation.h"

namespace platform::map {

class PointAnnotation final : public Annotation {
 public:
  static std::shared_ptr<PointAnnotation> create(Coordinate coordinate = {}) {
    auto annotation = std::make_shared<PointAnnotation>();
    annotation->coordinate_ = coordinate;
    return annotation;
  }

  Coordinate coordinate() const override { return coordinate_; }
  void setCoordinate(Coordinate coordinate) { coordinate_ = coordinate; }
  std::string title() const override { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  std::string subtitle() const override { return subtitle_; }
  void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

 private:
  Coordinate coordinate_;
  std::string title_;
  std::string subtitle_;
};

}  // namespace platform::map
