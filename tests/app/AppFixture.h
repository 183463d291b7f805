// AppFixture: a test of the application's delegate on a clean device (the test environment): the
// main run loop on a manual clock, the device in Shanghai time, a fake server transport and
// stand-ins for the screens of other folders.
//
//   TEST_F(AppFixture, Launches) { launch(); EXPECT_EQ(rootIdentifier(), "homeVC"); }
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/VLAppDelegate.h"
#include "app/net/AFNHelper.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/FakeTransport.h"
#include "platform/ui/Application.h"
#include "tests/support/CaseName.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/NotificationLog.h"
#include "tests/support/ScreenStandIn.h"
#include "tests/support/ScreenStandIns.h"
#include "tests/support/TestEnvironment.h"

namespace app::test {

using support::CaseName;
using support::NotificationLog;
using support::registerScreenStandIns;
using support::ScreenStandIn;

class AppFixture : public support::MainLoopFixture {
 protected:
  void SetUp() override {
    platform::TimeZone::setDefault("Asia/Shanghai");
    AFNHelper::setTransport(transport_);
    registerScreenStandIns();
  }

  platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
  // User defaults read afresh from the test's files, as the next run of the process reads them.
  static void reopenDefaults() { support::TestEnvironment::current().reopenDefaults(); }

  // A new delegate launched as the system would, with the options.
  const std::shared_ptr<VLAppDelegate>& launch(const platform::Dictionary& options = {}) {
    delegate_ = VLAppDelegate::create();
    platform::ui::Application::shared().run(delegate_, options);
    return delegate_;
  }

  // The bottom screen of the window root's navigation stack, or null.
  std::shared_ptr<platform::ui::ViewController> rootScreen() const {
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(
        delegate_->window()->rootViewController());
    if (!navigation || navigation->viewControllers().empty()) return nullptr;
    return navigation->viewControllers().front();
  }
  // The identifier of the placeholder at the root; empty for any other screen.
  std::string rootIdentifier() const {
    auto placeholder = std::dynamic_pointer_cast<ScreenStandIn>(rootScreen());
    return placeholder ? placeholder->identifier() : "";
  }

  // The text form of a push's "time".
  static std::string timeText(platform::Date date) {
    return platform::DateFormat::format(date, "yyyy-MM-dd HH:mm:ss");
  }
  // A push payload sent at `sent` with the code and the message content.
  static platform::Dictionary payload(platform::Value code, platform::Date sent,
                                      platform::Dictionary msgContent = {}) {
    return {{"varlo-content", platform::Dictionary{{"msgCode", std::move(code)},
                                                   {"msgContent", msgContent},
                                                   {"time", timeText(sent)}}}};
  }

  // Answers the latest request to the path and lets its completion run.
  void answer(std::string_view path, std::string_view body) {
    transport_->replyText(transport_->indexOf(path), body);
    loop_.runUntilIdle();
  }
  void answerJson(std::string_view path, const platform::Value& reply) {
    answer(path, platform::Json::write(reply));
  }
  // The indices of the requests to the path, oldest first.
  std::vector<std::size_t> indicesOf(std::string_view path) const {
    std::vector<std::size_t> found;
    const auto& requests = transport_->requests();
    for (std::size_t i = 0; i < requests.size(); ++i) {
      if (requests[i].url.ends_with(path)) found.push_back(i);
    }
    return found;
  }
  std::size_t requestsTo(std::string_view path) const { return indicesOf(path).size(); }
  // The form of the latest request to the path.
  const platform::Dictionary& sent(std::string_view path) const {
    return transport_->requests().at(transport_->indexOf(path)).form;
  }

  void storeSession() {
    defaults().setObject(12, "walker_id");
    defaults().setObject("t0k", "kAccessTokenKey");
  }

  std::shared_ptr<platform::FakeTransport> transport_ = std::make_shared<platform::FakeTransport>();
  std::shared_ptr<VLAppDelegate> delegate_;
};

}  // namespace app::test
