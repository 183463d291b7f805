// Screen: the device's screen, in points. It is a 375 x 667 phone unless the device or a test
// sets other bounds; new windows and the views of new controllers take these bounds.
//
//   auto window = Window::create(Screen::mainBounds());
//   Screen::setMainBounds({0, 0, 320, 568});     // a smaller phone
//   Screen::setMainBounds({});                   // back to the default
//
// Main thread only.
#pragma once

#include "platform/ui/Geometry.h"

namespace platform::ui {

class Screen final {
 public:
  Screen() = delete;

  static constexpr Rect kDefaultBounds{0, 0, 375, 667};

  static Rect mainBounds();
  // An empty rectangle restores kDefaultBounds.
  static void setMainBounds(Rect bounds);
};

}  // namespace platform::ui
