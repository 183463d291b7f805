// StandinAppFixture: the whole application, in the test environment on the system clock, reaching
// a stand-in server of the test's own through the real transport (its dispatch address is in the
// settings), with the real SQLite file and user defaults in the test's data folder.
//
//   TEST_F(StandinAppFixture, LogsIn) {
//     launchLoggedInAs("13800000000", "123456");
//     ASSERT_TRUE(waitFor([this] { return delegate_->loadingView() == nullptr; }));
//   }
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/VLAppDelegate.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "tests/support/ScopedSettings.h"
#include "tools/standin-server/StandinServer.h"

namespace standin::test {

class StandinAppFixture : public ::testing::Test {
 protected:
  static constexpr platform::TimeInterval kWaitSeconds = 15.0;

  // Starts the application as a previous run with this driver logged in left it.
  void launchLoggedInAs(const std::string& phone, const std::string& password) {
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setObject(true, "islogin");
    defaults.setObject(phone, "phoneNumber");
    defaults.setObject(password, "password");
    defaults.synchronize();
    launch();
  }
  void launch() {
    delegate_ = VLAppDelegate::create();
    platform::ui::Application::shared().run(delegate_, {});
  }

  // Runs the application until the condition holds; false when it did not in kWaitSeconds.
  static bool waitFor(const std::function<bool()>& condition) {
    return platform::RunLoop::main().runUntil(condition, kWaitSeconds);
  }

  StandinServer server_;
  support::ScopedSettings settings_{{{"ServerBaseAddress", server_.baseUrl()}}};
  std::shared_ptr<VLAppDelegate> delegate_;
};

}  // namespace standin::test
