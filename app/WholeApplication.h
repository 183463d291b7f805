// WholeApplication: the application as the varlo executable runs it: the screen classes of every
// folder (dispatch, trip, account, wallet) registered with the layout loader, and the start-up
// hooks pointed at the real city cache, network monitor and update check.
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
  // registerScreens(), the start-up hooks, then the delegate.
  static std::shared_ptr<VLAppDelegate> create();
};
