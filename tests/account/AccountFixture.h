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
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "account/AccountClasses.h"
#include "app/LoadingOverlay.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "tests/app/SessionFixture.h"

namespace account::test {

// Names a case of a parameterised test after its `name` member in test listings. A test file
// brings it into the namespace of its cases: using account::test::PrintTo;
template <class Case>
requires requires(const Case& tested) {
  tested.name;
}
void PrintTo(const Case& tested, std::ostream* out) {
  *out << tested.name;
}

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
  // The screen's view named by the outlet, as T; null when there is none of that type.
  template <class T = platform::ui::View>
  static std::shared_ptr<T> named(platform::ui::ViewController& screen, std::string_view name) {
    return std::dynamic_pointer_cast<T>(screen.view()->viewNamed(name));
  }
  // Taps the screen's button titled so (a button the scene gives no outlet).
  static bool tapTitled(platform::ui::ViewController& screen, std::string_view title) {
    for (const auto& button : screen.view()->findViews<platform::ui::Button>()) {
      if (button->currentTitle() == title) return button->tap();
    }
    return false;
  }
  // The title of the application's loading overlay; none when it is not up.
  std::optional<std::string> loadingTitle() const {
    const auto& overlay = delegate_->loadingView();
    if (!overlay) return std::nullopt;
    return overlay->titleView()->text();
  }
  void closeFrontAlert() {
    auto alert = platform::ui::AlertView::visibleAlerts().back();
    alert->tapButton(0);
  }
};

}  // namespace account::test
