// AccountFixture: a test of the account screens in the running application (SessionFixture: a
// clean device, a fake server, the network up) with the account folder's classes registered, and
// readers for what the driver sees: the alerts in front and the requests that went out.
//
//   TEST_F(AccountFixture, Opens) {
//     launchLoggedOut();
//     OrderStatusSwitchManager::jumpToLoginWithVC(rootScreen());
//     auto login = topAs<LoginVC>();
//   }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "account/AccountClasses.h"
#include "platform/ui/AlertView.h"
#include "tests/app/SessionFixture.h"

namespace account::test {

// An alert as the driver reads it.
struct ShownAlert {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  bool operator==(const ShownAlert&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const ShownAlert& alert) {
    out << '"' << alert.title << "\" / \"" << alert.message << "\" [";
    for (const std::string& button : alert.buttons) out << " \"" << button << '"';
    return out << " ]";
  }
};

// The alerts on screen, oldest first.
inline std::vector<ShownAlert> shownAlerts() {
  std::vector<ShownAlert> shown;
  for (const auto& alert : platform::ui::AlertView::visibleAlerts()) {
    ShownAlert entry{alert->title(), alert->message(), {}};
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
      entry.buttons.push_back(alert->buttonTitleAtIndex(i));
    }
    shown.push_back(std::move(entry));
  }
  return shown;
}

class AccountFixture : public app::test::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    AccountClasses::registerAll();
  }

  // The top screen of the main navigation as T; null when it is another screen.
  template <class T>
  std::shared_ptr<T> topAs() const {
    return std::dynamic_pointer_cast<T>(navigation()->topViewController());
  }
  // The form of the latest request to the path.
  const platform::Dictionary& sentForm(std::string_view path) const {
    return transport_->requests()[transport_->indexOf(path)].form;
  }
  void closeFrontAlert() {
    auto alert = platform::ui::AlertView::visibleAlerts().back();
    alert->tapButton(0);
  }
};

}  // namespace account::test
