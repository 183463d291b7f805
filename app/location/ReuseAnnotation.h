// ReuseAnnotation: a marker of the freight in-progress map with its image (annoImage). That
// screen uses it as an annotation and shows annoImage in views of its own; made for a map with
// initWithAnnotation, it shows the annoImage it holds at that moment.
//
//   auto pickup = ReuseAnnotation::create();
//   pickup->setCoordinate({31.2304, 121.4737});
//   pickup->setAnnoImage(Image::named("order_icon_start"));
//   map->addAnnotation(pickup);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/location/MarkerAnnotationView.h"

class ReuseAnnotation final : public MarkerAnnotationView {
 public:
  // A marker used as an annotation only.
  static std::shared_ptr<ReuseAnnotation> create();
  static std::shared_ptr<ReuseAnnotation> initWithAnnotation(
      std::shared_ptr<platform::map::Annotation> annotation, std::string reuseIdentifier);

  const std::shared_ptr<platform::ui::Image>& annoImage() const { return anno_image_; }
  void setAnnoImage(std::shared_ptr<platform::ui::Image> image) { anno_image_ = std::move(image); }

 private:
  using MarkerAnnotationView::MarkerAnnotationView;

  std::shared_ptr<platform::ui::Image> anno_image_;
};
