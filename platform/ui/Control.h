// Control: the base of buttons, switches, fields and page controls: enabled, selected and
// highlighted states and target-action.
//
// Target-action follows the platform: a registration is a target identity (compared, never
// followed), an action name and a closure; the same target, action and event added twice are
// registered once. The closure holds its target weakly.
//
//   button->addTarget(this, "onClickLogin:", bindWeak(*this, &LoginVC::onClickLogin),
//                     ControlEvents::TouchUpInside);   // void onClickLogin(Control& sender)
//   button->tap();   // TouchDown, then TouchUpInside
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Bitmask.h"
#include "platform/ui/TargetActions.h"
#include "platform/ui/View.h"

namespace platform::ui {

enum class ControlState : unsigned {
  Normal = 0,
  Highlighted = 1 << 0,
  Disabled = 1 << 1,
  Selected = 1 << 2,
};
template <>
struct EnableBitmask<ControlState> : std::true_type {};

enum class ControlEvents : unsigned {
  TouchDown = 1 << 0,
  TouchUpInside = 1 << 6,
  ValueChanged = 1 << 12,
  EditingDidBegin = 1 << 16,
  EditingChanged = 1 << 17,
  EditingDidEnd = 1 << 18,
  EditingDidEndOnExit = 1 << 19,
  AllEvents = 0xFFFFFFFF,
};
template <>
struct EnableBitmask<ControlEvents> : std::true_type {};

class Control : public View {
 public:
  using Action = std::function<void(Control& sender)>;

  static std::shared_ptr<Control> create(Rect frame = {});

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  // Disabled, Selected and Highlighted combined; Normal when none applies.
  ControlState state() const;

  // Registers the action for each of the events, once per target, action name and event.
  void addTarget(const void* target, std::string action, Action closure, ControlEvents events);
  // A null target removes the action for every target; an empty name every action.
  void removeTarget(const void* target, std::string_view action, ControlEvents events);
  // Names registered for the target (null: any target) under any of the events, in order.
  std::vector<std::string> actionsForTarget(const void* target, ControlEvents events) const;
  // Calls the actions of the events in the order they were added.
  void sendActionsForControlEvents(ControlEvents events);

  // When enabled and reachable by touches (acceptsTouches()): highlighted, TouchDown, no longer
  // highlighted, TouchUpInside. False when the tap did nothing.
  bool tap() override;

 protected:
  explicit Control(Rect frame = {});
  // Called after enabled, selected or highlighted changed.
  virtual void stateDidChange() {}
  // The check of tap(): enabled and reachable by touches.
  bool canBeTapped() const { return enabled_ && acceptsTouches(); }

 private:
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  TargetActions<Control> actions_;
};

}  // namespace platform::ui
