// ScreenStandIns: placeholders for the scenes the start-up and the router open, and for the
// screens made by class name, whose screens are built in other folders, so that the tests of one
// folder follow the routing without those screens. A scene whose class is registered still gets
// its real screen; a class registered after the stand-ins replaces its stand-in.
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
  for (const char* className : {"VLProfileViewController"}) {
    platform::ui::ClassRegistry::registerViewController(
        className, [className] { return PlaceholderViewController::create(className); });
  }
}

}  // namespace app::test
