/*
 * Implements the annotation view: a factory that returns it in a shared_ptr, image-driven
 * resizing, a selection flag that the map sets and reuse clears, and a tap that is handed to the
 * containing map at the view's centre.
 */
#include "platform/map/AnnotationView.h"

#include "platform/map/MapView.h"
#include "platform/ui/Image.h"

namespace platform::map {

std::shared_ptr<AnnotationView> AnnotationView::create(std::shared_ptr<Annotation> annotation,
                                                       std::string reuseIdentifier) {
  // The constructor is protected, so std::make_shared cannot reach it and the factory calls new
  // itself.
  return std::shared_ptr<AnnotationView>(
      new AnnotationView(std::move(annotation), std::move(reuseIdentifier)));
}

AnnotationView::AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : annotation_(std::move(annotation)), reuse_identifier_(std::move(reuseIdentifier)) {}

void AnnotationView::setImage(std::shared_ptr<ui::Image> image) {
  image_ = std::move(image);
  // The bounds keep a zero origin, so only the size changes.
  if (image_) setBounds({{}, image_->size()});
}

void AnnotationView::setSelected(bool selected, bool /*animated*/) {
  selected_ = selected;
}

void AnnotationView::prepareForReuse() {
  selected_ = false;
}

bool AnnotationView::tap() {
  auto map = std::dynamic_pointer_cast<MapView>(superview());
  if (!map || !acceptsTouches()) return false;
  return map->simulateTap(center());
}

}  // namespace platform::map
