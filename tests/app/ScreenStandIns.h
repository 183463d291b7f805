// ScreenStandIns: placeholders for the scenes the start-up and the router open whose screens are
// built in other folders, so that the application's own tests follow the routing without those
// screens. A scene whose class is registered still gets its real screen.
//
//   app::test::registerScreenStandIns();   // the fixture's SetUp
#pragma once

#include "app/PlaceholderViewController.h"
#include "platform/ui/ClassRegistry.h"

namespace app::test {

inline void registerScreenStandIns() {
  for (const char* identifier :
       {"homeVC", "loginVC", "registerVC", "ListeningOrderVC", "orderProgressVC"}) {
    platform::ui::ClassRegistry::registerPlaceholder(
        identifier, [identifier] { return PlaceholderViewController::create(identifier); });
  }
}

}  // namespace app::test
