// PanGestureRecognizer: a finger dragged across its view. The synthetic driver sets the
// translation and velocity, then moves the state:
//
//   pan->simulate(GestureState::Began, {20, 300});
//   pan->setTranslation({40, 0});
//   pan->simulate(GestureState::Changed, {60, 300});
//   pan->simulate(GestureState::Ended, {60, 300});
//
// Views here only translate, so the translation and velocity are the same in every view's
// coordinates.
#pragma once

#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

class PanGestureRecognizer : public GestureRecognizer {
 public:
  static std::shared_ptr<PanGestureRecognizer> create() {
    return std::shared_ptr<PanGestureRecognizer>(new PanGestureRecognizer());
  }

  Point translation() const { return translation_; }
  void setTranslation(Point translation) { translation_ = translation; }
  // Points per second.
  Point velocity() const { return velocity_; }
  void setVelocity(Point velocity) { velocity_ = velocity; }
  int minimumNumberOfTouches() const { return minimum_touches_; }
  void setMinimumNumberOfTouches(int touches) { minimum_touches_ = touches; }
  int maximumNumberOfTouches() const { return maximum_touches_; }
  void setMaximumNumberOfTouches(int touches) { maximum_touches_ = touches; }

 protected:
  PanGestureRecognizer() = default;

 private:
  Point translation_;
  Point velocity_;
  int minimum_touches_ = 1;
  int maximum_touches_ = 10;
};

}  // namespace platform::ui
