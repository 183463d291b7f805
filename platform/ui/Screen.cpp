#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {

Rect& bounds() {
  static Rect main_bounds = Screen::kDefaultBounds;
  return main_bounds;
}

}  // namespace

Rect Screen::mainBounds() {
  return bounds();
}

void Screen::setMainBounds(Rect rect) {
  bounds() = rect.isEmpty() ? kDefaultBounds : rect;
}

}  // namespace platform::ui
