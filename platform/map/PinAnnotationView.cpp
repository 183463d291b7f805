#include "platform/map/PinAnnotationView.h"

namespace platform::map {
namespace {

// The pin's tip is at the bottom of the view and marks the point, so the view sits half its
// height above it.
constexpr ui::Size kPinSize{32, 39};

}  // namespace

std::shared_ptr<PinAnnotationView> PinAnnotationView::create(std::shared_ptr<Annotation> annotation,
                                                             std::string reuseIdentifier) {
  return std::shared_ptr<PinAnnotationView>(
      new PinAnnotationView(std::move(annotation), std::move(reuseIdentifier)));
}

PinAnnotationView::PinAnnotationView(std::shared_ptr<Annotation> annotation,
                                     std::string reuseIdentifier)
    : AnnotationView(std::move(annotation), std::move(reuseIdentifier)) {
  setBounds({{}, kPinSize});
  setCenterOffset({0, -kPinSize.height * 0.5});
}

}  // namespace platform::map
