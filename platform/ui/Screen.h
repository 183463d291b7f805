// Screen: the device's screen, in points, and its scale (pixels per point). It is a 375 x 667
// phone at scale 2 unless the device or a test sets others; new windows and the views of new
// controllers take these bounds, and images drawn "at the screen's scale" this scale.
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
  static constexpr double kDefaultScale = 2;

  static Rect mainBounds();
  // An empty rectangle restores kDefaultBounds.
  static void setMainBounds(Rect bounds);
  static double mainScale();
  // A scale that is not a finite number above 0 restores kDefaultScale.
  static void setMainScale(double scale);
};

}  // namespace platform::ui
