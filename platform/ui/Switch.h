// Switch: an on/off control. A person's toggle (tap() or toggle()) flips it and sends
// ValueChanged; setOn() from code sends nothing.
//
//   auto show = Switch::create();
//   show->addTarget(this, "passWordShow:", bindWeak(*this, &Screen::passWordShow),
//                   ControlEvents::ValueChanged);
//   show->toggle();
#pragma once

#include <memory>

#include "platform/ui/Control.h"

namespace platform::ui {

class Switch final : public Control {
 public:
  static constexpr Size kSize{51, 31};

  static std::shared_ptr<Switch> create(Rect frame = {});
  // The platform's switch has a fixed size: only the frame's origin is taken.
  void setFrame(const Rect& frame) override { Control::setFrame({frame.origin, kSize}); }

  bool isOn() const { return on_; }
  // The animation is not modelled.
  void setOn(bool on, bool animated = false);

  // Flips the switch and sends ValueChanged, when it is enabled and reachable by touches.
  bool toggle();
  bool tap() override { return toggle(); }

 private:
  explicit Switch(Rect frame);
  bool on_ = false;
};

}  // namespace platform::ui
