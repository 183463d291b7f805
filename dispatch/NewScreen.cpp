/*
 * Builds a screen from a registered class name and pushes it, animated, onto the source screen's
 * navigation controller; if either is missing, nothing happens.
 */
#include "dispatch/NewScreen.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

void NewScreen::pushFrom(platform::ui::ViewController& from, std::string_view className) {
  const auto navigation = from.navigationController();
  const auto screen = platform::ui::ClassRegistry::makeViewController(className);
  if (navigation && screen) navigation->pushViewController(screen, true);
}
