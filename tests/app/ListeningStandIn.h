// ListeningStandIn: the listening screen is built in dispatch/, which the tests of the
// application core do not link. They stand a placeholder in for it, so that a route to it shows
// as the placeholder "ListeningOrderVC" rather than failing for want of the screen's class.
//
//   app::test::standInForListeningScreen();   // in SetUp()
#pragma once

#include "app/PlaceholderViewController.h"
#include "platform/ui/ClassRegistry.h"

namespace app::test {

inline void standInForListeningScreen() {
  platform::ui::ClassRegistry::registerPlaceholder(
      "ListeningOrderVC", [] { return PlaceholderViewController::create("ListeningOrderVC"); });
}

}  // namespace app::test
