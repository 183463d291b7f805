// WalletFixture: a test of the wallet, history and announcement screens in a launched application
// (AppFixture: manual clock, fake server transport) with a driver's session stored, the wallet's
// classes registered, a fake transport for the image component and the network up unless a test
// takes it down. Screens open as the side menu opens them: presented over the root screen.
//
//   auto wallet = open<MyWalletVC>("myWalletVC");
//   answer("walker/payment-list", R"({"success":1,"data":{"balance":"12.00","payments":[]}})");
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/ui/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/app/AppFixture.h"
#include "tests/support/FakeImages.h"
#include "wallet/WalletClasses.h"

namespace wallet::test {

class WalletFixture : public app::test::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    platform::Reachability::shared().setProbe([this] { return network_; });
    launch();
    loop_.runUntilIdle();
    WalletClasses::registerAll();
    storeSession();
  }
  // What the screens left going ends while the fixture lives.
  void TearDown() override {
    if (auto root = rootScreen()) root->dismissViewControllerAnimated(false);
    loop_.runUntilIdle();
  }

  // The scene presented over the root screen, as the side menu presents it.
  template <class Screen>
  std::shared_ptr<Screen> open(std::string_view identifier) {
    auto screen = std::dynamic_pointer_cast<Screen>(Utility::controllerWithIdentifier(identifier));
    EXPECT_NE(screen, nullptr) << identifier;
    if (screen != nullptr) rootScreen()->presentViewController(screen, true);
    return screen;
  }
  // The screen presented over `screen`, as its type; null when there is none or another type.
  template <class Screen>
  static std::shared_ptr<Screen> presentedBy(const platform::ui::ViewController& screen) {
    return std::dynamic_pointer_cast<Screen>(screen.presentedViewController());
  }

  // The alert in front; null when none is shown.
  static std::shared_ptr<platform::ui::AlertView> frontAlert() {
    const auto alerts = platform::ui::AlertView::visibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
  }
  // The one alert shown, read as "title|message|button 0"; empty when none is shown.
  static std::string shownAlert() {
    const auto alert = frontAlert();
    if (alert == nullptr) return {};
    return alert->title() + "|" + alert->message() + "|" + alert->buttonTitleAtIndex(0);
  }

  // The view of the screen with that outlet name, as its type; null when there is none.
  template <class View = platform::ui::View>
  static std::shared_ptr<View> named(platform::ui::ViewController& screen, std::string_view name) {
    return std::dynamic_pointer_cast<View>(screen.view()->viewNamed(name));
  }
  // The text of the screen's label with that outlet name.
  static std::string textOf(platform::ui::ViewController& screen, std::string_view name) {
    const auto label = named<platform::ui::Label>(screen, name);
    return label != nullptr ? label->text() : "<no label " + std::string(name) + ">";
  }
  static std::string textOf(const std::weak_ptr<platform::ui::Label>& label) {
    const auto shown = label.lock();
    return shown != nullptr ? shown->text() : "<no label>";
  }

  // The cell of a row, as its type, after the table has laid it out.
  template <class Cell>
  static std::shared_ptr<Cell> rowCell(platform::ui::TableView& table, std::int64_t row) {
    table.layoutIfNeeded();
    return std::dynamic_pointer_cast<Cell>(
        table.cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0)));
  }

  std::shared_ptr<platform::FakeTransport> imageTransport_ = support::fakeImages();
  platform::NetworkStatus network_ = platform::NetworkStatus::ReachableViaWiFi;
};

}  // namespace wallet::test
