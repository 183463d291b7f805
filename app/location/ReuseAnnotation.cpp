/*
 * Makes ReuseAnnotation markers in two ways: create gives a bare annotation with no view content,
 * and initWithAnnotation gives a map view with its marker image view added.
 */
#include "app/location/ReuseAnnotation.h"

#include <utility>

std::shared_ptr<ReuseAnnotation> ReuseAnnotation::create() {
  return std::shared_ptr<ReuseAnnotation>(new ReuseAnnotation(nullptr, {}));
}

std::shared_ptr<ReuseAnnotation> ReuseAnnotation::initWithAnnotation(
    std::shared_ptr<platform::map::Annotation> annotation, std::string reuseIdentifier) {
  std::shared_ptr<ReuseAnnotation> view(
      new ReuseAnnotation(std::move(annotation), std::move(reuseIdentifier)));
  view->showMarker(view->anno_image_);
  return view;
}
