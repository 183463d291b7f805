// VLAnnotation: a marker of the passenger-style in-progress map: a coordinate, a title, a
// subtitle and an image. The screen moves it by setting its coordinate and tells its markers
// apart by class.
//
//   auto driver = VLAnnotation::create();
//   driver->setCoordinate({31.2304, 121.4737});
//   driver->setTitle("我的位置");
//   map->addAnnotation(driver);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/map/Annotation.h"
#include "platform/ui/Image.h"

class VLAnnotation final : public platform::map::Annotation {
 public:
  static std::shared_ptr<VLAnnotation> create() { return std::make_shared<VLAnnotation>(); }

  platform::map::Coordinate coordinate() const override { return coordinate_; }
  void setCoordinate(platform::map::Coordinate coordinate) { coordinate_ = coordinate; }
  std::string title() const override { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  std::string subtitle() const override { return subtitle_; }
  void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }
  const std::shared_ptr<platform::ui::Image>& image() const { return image_; }
  void setImage(std::shared_ptr<platform::ui::Image> image) { image_ = std::move(image); }

 private:
  platform::map::Coordinate coordinate_;
  std::string title_;
  std::string subtitle_;
  std::shared_ptr<platform::ui::Image> image_;
};
