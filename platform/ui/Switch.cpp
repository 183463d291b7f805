/*
 * Creates switches at a fixed size. setOn changes the state without sending anything, while toggle
 * flips the state and sends ValueChanged, but only when canBeTapped allows it.
 */
#include "platform/ui/Switch.h"

namespace platform::ui {

std::shared_ptr<Switch> Switch::create(Rect frame) {
  return std::shared_ptr<Switch>(new Switch(frame));
}

Switch::Switch(Rect frame) : Control({frame.origin, kSize}) {}

void Switch::setOn(bool on, bool) {
  on_ = on;
}

bool Switch::toggle() {
  if (!canBeTapped()) return false;
  on_ = !on_;
  sendActionsForControlEvents(ControlEvents::ValueChanged);
  return true;
}

}  // namespace platform::ui
