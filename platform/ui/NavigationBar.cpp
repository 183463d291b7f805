/*
 * Builds navigation bars through a factory that returns shared ownership.
 */
#include "platform/ui/NavigationBar.h"

namespace platform::ui {

std::shared_ptr<NavigationBar> NavigationBar::create(Rect frame) {
  return std::shared_ptr<NavigationBar>(new NavigationBar(frame));
}

}  // namespace platform::ui
