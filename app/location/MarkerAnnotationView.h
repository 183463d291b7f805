// MarkerAnnotationView: an annotation view that is its own annotation (a settable coordinate,
// title and subtitle), and that, made for a map, shows a marker image in a 30 by 35 image view
// at its origin on a clear background. ReuseAnnotation and WalkerAnnotation are its kinds.
//
//   class PinMarker final : public MarkerAnnotationView { ... };
//   marker->setCoordinate({31.2304, 121.4737});
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/map/Annotation.h"
#include "platform/map/AnnotationView.h"
#include "platform/ui/Image.h"

class MarkerAnnotationView : public platform::map::AnnotationView,
                             public platform::map::Annotation {
 public:
  platform::map::Coordinate coordinate() const override { return coordinate_; }
  void setCoordinate(platform::map::Coordinate coordinate) { coordinate_ = coordinate; }
  std::string title() const override { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  std::string subtitle() const override { return subtitle_; }
  void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

 protected:
  MarkerAnnotationView(std::shared_ptr<platform::map::Annotation> annotation,
                       std::string reuseIdentifier)
      : AnnotationView(std::move(annotation), std::move(reuseIdentifier)) {}

  // Clears the background and adds the marker's image view.
  void showMarker(std::shared_ptr<platform::ui::Image> image);

 private:
  platform::map::Coordinate coordinate_;
  std::string title_;
  std::string subtitle_;
};
