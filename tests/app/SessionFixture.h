// SessionFixture: a test of the login, the session and the routing on a clean device (AppFixture)
// whose network is up unless the test says otherwise.
//
//   TEST_F(SessionFixture, LogsIn) {
//     launchLoggedOut();
//     LoginUtil::loginWithParam(loginForm(), rootScreen());
//     answerLogin(loginReply({freightOrder(5, 4, "2015-06-01 10:00:00")}));
//   }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/LoginUtil.h"
#include "app/OrderStatusSwitchManager.h"
#include "platform/foundation/Json.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/AppFixture.h"
#include "tests/support/Replies.h"

namespace app::test {

class SessionFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    platform::Reachability::shared().setProbe([this] { return network_; });
  }
  // The cache's background rewrites end before the data folder goes.
  void TearDown() override { loop_.runUntilIdle(); }

  // Launches with no stored login: the welcome screen at the root.
  void launchLoggedOut() {
    launch();
    loop_.runUntilIdle();
  }
  // Stores a login as a previous run left it, then launches: the automatic login is sent.
  void launchWithStoredLogin() {
    defaults().setObject(true, "islogin");
    defaults().setObject("13800000000", "phoneNumber");
    defaults().setObject("secret", "password");
    launch();
  }

  // Launched logged out, the welcome screen opened the login screen, which sent the form.
  void loginFromTheLoginScreen() {
    launchLoggedOut();
    OrderStatusSwitchManager::jumpToLoginWithVC(rootScreen());
    LoginUtil::loginWithParam(loginForm(), navigation()->topViewController());
  }

  static platform::Dictionary loginForm() {
    return {{"phone", "13800000000"}, {"password", "secret"}, {"device_type", "ios"}};
  }
  static platform::Dictionary walkerRecord() {
    return {{"id", 12},  {"name", "王师傅"}, {"phone", "13800000000"},
            {"type", 1}, {"token", "t0k"},   {"is_approved", 1}};
  }
  // A successful login reply with the orders.
  static std::string loginReply(platform::List orders,
                                platform::Dictionary walker = walkerRecord()) {
    return support::json(support::success(
        platform::Dictionary{{"walker", std::move(walker)}, {"orders", std::move(orders)}}));
  }
  static platform::Dictionary order(int id, int orderType, int status, std::string createdAt) {
    return {{"id", id},
            {"order_type", orderType},
            {"type", 1},
            {"status", status},
            {"created_at", std::move(createdAt)}};
  }

  void answerLogin(std::string_view body) { answer("walker/login", body); }

  std::shared_ptr<platform::ui::NavigationController> navigation() const {
    return delegate_->mainNavigationController();
  }
  // The placeholder identifiers of the main navigation stack, bottom first.
  std::vector<std::string> stack() const {
    std::vector<std::string> identifiers;
    for (const auto& screen : navigation()->viewControllers()) {
      auto placeholder = std::dynamic_pointer_cast<ScreenStandIn>(screen);
      identifiers.push_back(placeholder ? placeholder->identifier() : "?");
    }
    return identifiers;
  }
  std::shared_ptr<ScreenStandIn> top() const {
    return std::dynamic_pointer_cast<ScreenStandIn>(navigation()->topViewController());
  }
  // The id of the order handed to the top screen, whichever way the router handed it (the order,
  // its view model or its id); absent when nothing was handed.
  platform::Value handedOrderId() const {
    const auto screen = top();
    if (!screen) return {};
    if (screen->order()) return screen->order()->order_id();
    const auto& passenger = screen->passengerEntity();
    if (passenger && passenger->order) return passenger->order->order_id();
    return screen->orderID();
  }

  platform::NetworkStatus network_ = platform::NetworkStatus::ReachableViaWiFi;
};

}  // namespace app::test
