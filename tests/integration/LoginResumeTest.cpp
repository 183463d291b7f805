// The application logs a stored driver in through the real transport against the stand-in
// server, keeps his orders in the real SQLite file and lands on the screen his orders call for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/LoginUtil.h"
#include "app/OrderStatusSwitchManager.h"
#include "app/VLAppDelegate.h"
#include "app/store/OrderTable.h"
#include "app/store/VLCityManager.h"
#include "app/store/VLSQLiteManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "tests/integration/StandinAppFixture.h"
#include "tests/support/ScreenStandIn.h"
#include "tests/support/ScreenStandIns.h"
#include "tools/standin-server/DispatchData.h"
#include "tools/standin-server/ReferenceRoutes.h"
#include "tools/standin-server/StandinServer.h"

namespace {

using platform::RunLoop;
using platform::UserDefaults;
using platform::Value;
using ::testing::ElementsAre;

// The screens of other folders stand in for what the login routes to.
class LoginResumeTest : public standin::test::StandinAppFixture {
 protected:
  // Puts the placeholder screens in place before each test; the launch itself is left to each
  // test.
  void SetUp() override { support::registerScreenStandIns(); }

  std::shared_ptr<platform::ui::NavigationController> navigation() const {
    return delegate_->mainNavigationController();
  }
  std::shared_ptr<support::ScreenStandIn> top() const {
    // Null whenever the top screen is not a placeholder, so waitForScreen goes on running the
    // application instead of failing.
    return std::dynamic_pointer_cast<support::ScreenStandIn>(navigation()->topViewController());
  }
  // Runs the application until the top screen is the placeholder `identifier`.
  bool waitForScreen(const std::string& identifier) {
    return waitFor([&] { return top() != nullptr && top()->identifier() == identifier; });
  }

  // The "verify_id" the server hands out for a code sent to the phone.
  Value verifyIdFor(const std::string& phone) {
    const auto reply = server_.dispatchData().answer("/walker/message-verify", {{"phone", phone}});
    // When there is no reply or its body does not parse, the lookup starts from an empty Value.
    return platform::Json::parse(reply ? reply->body : "").value_or(Value())["data"]["verify_id"];
  }
};

TEST_F(LoginResumeTest, ADriverWithAnOrderUnderWayLandsOnThatOrdersScreen) {
  // The phone of walker 1, whose order 101 is under way and order 100 finished.
  launchLoggedInAs("13800000000", "123456");

  ASSERT_TRUE(waitForScreen("orderProgressVC"));
  // The order's screen replaces the root instead of being pushed on top of it.
  EXPECT_EQ(navigation()->viewControllers().size(), 1U) << "a new root, nothing pushed";
  ASSERT_NE(top()->order(), nullptr);
  EXPECT_EQ(top()->order()->order_id(), Value(101));
  EXPECT_EQ(top()->title(), "货运途中");
  EXPECT_EQ(delegate_->loadingView(), nullptr);

  // The session and both orders are on disk.
  const UserDefaults& defaults = UserDefaults::standard();
  EXPECT_EQ(defaults.objectForKey("walker_id"), Value(1));
  EXPECT_EQ(defaults.stringForKey("kAccessTokenKey"), "standin-token-1");
  EXPECT_EQ(defaults.stringForKey("alipay_account"), "wang@example.com");
  // Both of the driver's orders are stored, the finished one as well as the one under way.
  const auto rows = DbFile::getAllList(OrderTable::kTableName);
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(rows->size(), 2U);

  // A copy of the requests so far; the first login among them is the one checked.
  const auto requests = server_.requests();
  const auto login = std::find_if(requests.begin(), requests.end(),
                                  [](const auto& r) { return r.path == "/walker/login"; });
  ASSERT_NE(login, requests.end());
  EXPECT_EQ(login->form["phone"], Value("13800000000"));
  EXPECT_EQ(login->form["device_type"], Value("ios"));
}

TEST_F(LoginResumeTest, TheDriversReportAndTheReferenceCachesAreAnswered) {
  // The city cache is loaded before the launch, so the test can then wait for its table to be
  // filled.
  VLCityManager::loadAllCity();
  launchLoggedInAs("13800000000", "123456");
  const auto reported = [this] {
    const auto requests = server_.requests();
    return std::ranges::any_of(requests, [](const auto& r) { return r.path == "/walker/report"; });
  };
  // Counts the rows of a table on disk.
  const auto stored = [](std::string_view table) {
    return VLSQLiteManager::arrayWithTableName(table).size();
  };
  // A single wait covers the report and both reference tables, because they come in at different
  // times.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        return reported() && stored(VLCityManager::kCityTable) > 0 &&
               stored(VLCityManager::kWalkerTypeTable) > 0;
      },
      kWaitSeconds));
  // The rows go in on a background queue; the caches hold every entry at once.
  EXPECT_EQ(VLCityManager::allCity().size(), standin::ReferenceData::locales().size());
  EXPECT_EQ(VLCityManager::allWalkerType().size(), standin::ReferenceData::walkerTypes().size());
  ASSERT_NE(VLCityManager::sharedManager().cityWithCityID(Value(1)), nullptr);

  // The open order was looked up and is still under way, so the report names it.
  const auto requests = server_.requests();
  const auto detail = std::ranges::find_if(
      requests, [](const auto& r) { return r.path == "/walker/order-detail"; });
  ASSERT_NE(detail, requests.end());
  // The order id goes into the form as text, like every other form value.
  EXPECT_EQ(detail->form["order_id"], Value("101"));
  const auto report =
      std::ranges::find_if(requests, [](const auto& r) { return r.path == "/walker/report"; });
  EXPECT_EQ(report->form["order_id"], Value("101"));
  EXPECT_EQ(report->form["token"], Value("standin-token-1"));
}

TEST_F(LoginResumeTest, ADriverWithoutOrdersGetsTheListeningScreenPushed) {
  // A driver with no orders at all.
  launchLoggedInAs("13900000000", "123456");

  ASSERT_TRUE(waitForScreen("ListeningOrderVC"));
  // The listening screen is pushed above the root, so the stack holds two screens.
  EXPECT_EQ(navigation()->viewControllers().size(), 2U);
  // A missing order table counts as no rows.
  EXPECT_EQ(DbFile::getAllList(OrderTable::kTableName).value_or(DbFile::Rows()).size(), 0U);
}

TEST_F(LoginResumeTest, AChangedPasswordSendsTheDriverToTheWelcomeScreen) {
  // The stored password is wrong, so the server refuses the login.
  launchLoggedInAs("13800000000", "old-password");

  ASSERT_TRUE(waitForScreen("homeVC"));
  const auto alerts = platform::ui::AlertView::visibleAlerts();
  ASSERT_EQ(alerts.size(), 1U);
  EXPECT_EQ(alerts[0]->message(), "密码错误，请重新输入");
  // The wrong password is removed from the defaults, so the next launch does not try it again.
  EXPECT_TRUE(UserDefaults::standard().objectForKey("password").isAbsent());
}

TEST_F(LoginResumeTest, ARegisteredDriverIsLoggedInAndListens) {
  // Launched with no stored login, the application starts on the welcome screen.
  launch();
  ASSERT_TRUE(waitForScreen("homeVC"));
  OrderStatusSwitchManager::jumpToRegisterWithVC(navigation()->topViewController());

  // The verify id comes from the server's own data for this phone, and the code is the one the
  // server accepts.
  LoginUtil::registerOwnerWithParam({{"phone", "13700000000"},
                                     {"password", "pw"},
                                     {"verify_id", verifyIdFor("13700000000")},
                                     {"verify_code", std::string(standin::kVerifyCode)},
                                     {"portrait", ""},
                                     {"name", "赵六"},
                                     {"recommend_by", ""}},
                                    navigation()->topViewController());

  ASSERT_TRUE(waitForScreen("ListeningOrderVC"));
  // Registering also logs the new driver in and stores his name and password.
  EXPECT_EQ(UserDefaults::standard().stringForKey("name"), "赵六");
  EXPECT_EQ(UserDefaults::standard().stringForKey("password"), "pw");
}

}  // namespace
