// PinAnnotationView: the platform's pin; the map's own view for an annotation its delegate
// gives no view for.
//
//   auto pin = PinAnnotationView::create(annotation, "pin");
//   pin->setPinColor(PinColor::Green);
//   pin->setAnimatesDrop(true);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/map/AnnotationView.h"

namespace platform::map {

enum class PinColor { Red, Green, Purple };

class PinAnnotationView final : public AnnotationView {
 public:
  static std::shared_ptr<PinAnnotationView> create(std::shared_ptr<Annotation> annotation,
                                                   std::string reuseIdentifier);

  PinColor pinColor() const { return pin_color_; }
  void setPinColor(PinColor color) { pin_color_ = color; }
  bool animatesDrop() const { return animates_drop_; }
  void setAnimatesDrop(bool animates) { animates_drop_ = animates; }

 private:
  PinAnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier);

  PinColor pin_color_ = PinColor::Red;
  bool animates_drop_ = false;
};

}  // namespace platform::map
