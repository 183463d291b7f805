/*
 * Builds the marker view through the inherited private constructor and gives it the driver's pin
 * image before handing it out.
 */
#include "app/location/WalkerAnnotation.h"

#include <utility>

std::shared_ptr<WalkerAnnotation> WalkerAnnotation::initWithAnnotation(
    std::shared_ptr<platform::map::Annotation> annotation, std::string reuseIdentifier) {
  std::shared_ptr<WalkerAnnotation> view(
      new WalkerAnnotation(std::move(annotation), std::move(reuseIdentifier)));
  view->showMarker(platform::ui::Image::named(kPinImageName));
  return view;
}
