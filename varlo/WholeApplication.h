// WholeApplication: the application as the varlo executable runs it: its credential keys named to
// user defaults, the screen classes of every folder (dispatch, trip, account, wallet) registered
// with the layout loader, and the start-up hooks pointed at the real city cache, network monitor
// and update check. It sits above every folder and is the only code that includes the screen
// folders, so app/ and platform/ never do (a test in tests/CMakeLists.txt keeps it so).
//
//   platform::ui::Application::shared().run(WholeApplication::create());
//   WholeApplication::registerScreens();   // the screens alone, for a run on a fake transport
//
// Registering again changes nothing. Main thread only.
#pragma once

#include <memory>

#include "app/VLAppDelegate.h"

class WholeApplication final {
 public:
  WholeApplication() = delete;

  static void registerScreens();
  // The credential keys, registerScreens(), the start-up hooks, then the delegate: before
  // anything reads user defaults.
  static std::shared_ptr<VLAppDelegate> create();
};
