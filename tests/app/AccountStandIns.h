// AccountStandIns: the welcome, login and registration screens are built in account/, which the
// application's own tests do not link: there they stand as placeholders named after their scenes,
// so the routing to them can be followed. A test of the account screens registers the real classes,
// which win over these.
//
//   app::test::standInForAccountScreens();   // in SetUp, before the application launches
#pragma once

#include "app/PlaceholderViewController.h"
#include "platform/ui/ClassRegistry.h"

namespace app::test {

inline void standInForAccountScreens() {
  for (const char* identifier : {"homeVC", "loginVC", "registerVC"}) {
    platform::ui::ClassRegistry::registerPlaceholder(
        identifier, [identifier] { return PlaceholderViewController::create(identifier); });
  }
}

}  // namespace app::test
