/*
 * Holds the main screen's bounds and scale in function-local statics that start at the defaults on
 * first use. The setters put back the default for an empty rectangle or for a scale that is not
 * finite or not above zero.
 */
#include "platform/ui/Screen.h"

#include <cmath>

namespace platform::ui {

namespace {

Rect& bounds() {
  static Rect main_bounds = Screen::kDefaultBounds;
  return main_bounds;
}

double& scale() {
  static double main_scale = Screen::kDefaultScale;
  return main_scale;
}

}  // namespace

Rect Screen::mainBounds() {
  return bounds();
}

void Screen::setMainBounds(Rect rect) {
  bounds() = rect.isEmpty() ? kDefaultBounds : rect;
}

double Screen::mainScale() {
  return scale();
}

void Screen::setMainScale(double value) {
  scale() = std::isfinite(value) && value > 0 ? value : kDefaultScale;
}

}  // namespace platform::ui
