// WalkerAnnotation: a marker view that shows the driver's pin ("pin_driver"). Nothing in the
// application places one yet.
//
//   auto view = WalkerAnnotation::initWithAnnotation(annotation, "WalkerAnnotation");
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/location/MarkerAnnotationView.h"

class WalkerAnnotation final : public MarkerAnnotationView {
 public:
  static constexpr const char* kPinImageName = "pin_driver";

  static std::shared_ptr<WalkerAnnotation> initWithAnnotation(
      std::shared_ptr<platform::map::Annotation> annotation, std::string reuseIdentifier);

 private:
  using MarkerAnnotationView::MarkerAnnotationView;
};
