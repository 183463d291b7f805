/*
 * Keeps the control's three state flags and calls stateDidChange only on a real change.
 * Target-action registration, removal, lookup and sending go to the TargetActions member, with the
 * events passed as plain bits. tap() drives the highlight and the two touch events in the order a
 * touch would.
 */
#include "platform/ui/Control.h"

namespace platform::ui {

namespace {
unsigned bits(ControlEvents events) {
  return static_cast<unsigned>(events);
}
}  // namespace

std::shared_ptr<Control> Control::create(Rect frame) {
  return std::shared_ptr<Control>(new Control(frame));
}

Control::Control(Rect frame) : View(frame) {}

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  stateDidChange();
}

void Control::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  stateDidChange();
}

ControlState Control::state() const {
  // Normal is zero, so the flags combine onto it; a disabled, selected control is Disabled |
  // Selected.
  ControlState state = ControlState::Normal;
  if (!enabled_) state |= ControlState::Disabled;
  if (selected_) state |= ControlState::Selected;
  if (highlighted_) state |= ControlState::Highlighted;
  return state;
}

void Control::addTarget(const void* target, std::string action, Action closure,
                        ControlEvents events) {
  actions_.add(target, std::move(action), std::move(closure), bits(events));
}

void Control::removeTarget(const void* target, std::string_view action, ControlEvents events) {
  actions_.remove(target, action, bits(events));
}

std::vector<std::string> Control::actionsForTarget(const void* target, ControlEvents events) const {
  return actions_.names(target, bits(events));
}

void Control::sendActionsForControlEvents(ControlEvents events) {
  auto self = shared_from_this();  // an action may release the control
  actions_.send(*this, bits(events));
}

bool Control::tap() {
  if (!canBeTapped()) return false;
  // Held so the control outlives actions that release it. The highlight is set before TouchDown
  // and cleared before TouchUpInside, so each action sees the matching state.
  auto self = shared_from_this();
  setHighlighted(true);
  sendActionsForControlEvents(ControlEvents::TouchDown);
  setHighlighted(false);
  sendActionsForControlEvents(ControlEvents::TouchUpInside);
  return true;
}

}  // namespace platform::ui
