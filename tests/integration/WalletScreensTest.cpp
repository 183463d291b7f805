// The wallet, history and announcement screens through the real transport against the stand-in
// server, with the demo driver 王师傅 logged in: his finished order's fare in the wallet, an
// Alipay account bound and part of the balance withdrawn with SMS codes, the order in his history
// with its bill and route, the notices and the owner-order history.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/VLAppDelegate.h"
#include "app/ui/Utility.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/map/MapView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/integration/StandinAppFixture.h"
#include "tools/standin-server/DispatchData.h"
#include "tools/standin-server/StandinServer.h"
#include "trip/TripClasses.h"
#include "wallet/AnnouncementDetailViewController.h"
#include "wallet/AnnouncemenyViewController.h"
#include "wallet/BillingDetailsVC.h"
#include "wallet/BindAlipayVC.h"
#include "wallet/HistoryAlipayVC.h"
#include "wallet/HistoryOrderInfoVC.h"
#include "wallet/HistoryOrderVC.h"
#include "wallet/HistoryOrderVC_Call_0.h"
#include "wallet/MyWalletVC.h"
#include "wallet/MyWalletVC_Call_0.h"
#include "wallet/OrderHistoryVC.h"
#include "wallet/ReceiptVC.h"
#include "wallet/WalletClasses.h"
#include "wallet/WithdrawVC.h"

namespace {

using platform::RunLoop;
using platform::UserDefaults;
using platform::Value;
using platform::ui::AlertView;
using platform::ui::IndexPath;
using platform::ui::Label;
using platform::ui::TableView;
using platform::ui::TextField;
using platform::ui::ViewController;

class WalletScreensTest : public standin::test::StandinAppFixture {
 protected:
  // 王师傅 logs in again as a previous run left him, and his session is stored.
  void SetUp() override {
    // As the device does: his order under way opens the real freight screen.
    TripClasses::registerAll();
    WalletClasses::registerAll();
    launchLoggedInAs("13800000000", "123456");
    ASSERT_TRUE(waitFor([] {
      return UserDefaults::standard().objectForKey("kAccessTokenKey") == Value("standin-token-1");
    }));
    // Waiting for the loading view to go keeps the tests from presenting over a launch still in
    // progress.
    ASSERT_TRUE(waitFor([this] { return delegate_->loadingView() == nullptr; }));
  }
  // text is held by value and read by reference inside the predicate, which waitFor runs before it
  // returns.
  static bool waitForText(ViewController& screen, std::string_view outlet, std::string text) {
    return waitFor([&] { return textOf(screen, outlet) == text; });
  }

  // The scene presented over the screen on top, as the side menu presents it.
  template <class Screen>
  std::shared_ptr<Screen> open(std::string_view identifier) {
    // A screen of another class casts to null, which the caller's checks catch.
    auto screen = std::dynamic_pointer_cast<Screen>(Utility::controllerWithIdentifier(identifier));
    delegate_->mainNavigationController()->topViewController()->presentViewController(screen, true);
    return screen;
  }
  template <class Screen>
  static std::shared_ptr<Screen> presentedBy(const ViewController& screen) {
    // Null when nothing, or a screen of another class, is presented.
    return std::dynamic_pointer_cast<Screen>(screen.presentedViewController());
  }
  template <class View = platform::ui::View>
  static std::shared_ptr<View> named(ViewController& screen, std::string_view name) {
    return std::dynamic_pointer_cast<View>(screen.view()->viewNamed(name));
  }
  static std::string textOf(ViewController& screen, std::string_view name) {
    const auto label = named<Label>(screen, name);
    // A missing label reads as empty, so a wait keeps polling instead of failing on a null
    // pointer.
    return label != nullptr ? label->text() : std::string();
  }
  static std::string textOf(const std::weak_ptr<Label>& label) {
    // Cell outlets are weak pointers, and a released label reads as empty.
    const auto shown = label.lock();
    return shown != nullptr ? shown->text() : std::string();
  }
  static void type(ViewController& screen, std::string_view field, std::string_view text) {
    named<TextField>(screen, field)->typeText(text);
  }
  template <class Cell>
  static std::shared_ptr<Cell> row(ViewController& screen, std::string_view table,
                                   std::int64_t index) {
    const auto list = named<TableView>(screen, table);
    // Laying the table out first makes it load its rows before a cell is asked for.
    list->layoutIfNeeded();
    return std::dynamic_pointer_cast<Cell>(
        list->cellForRowAtIndexPath(IndexPath::forRow(index, 0)));
  }
  static bool waitForRows(ViewController& screen, std::string_view table, std::int64_t rows) {
    return waitFor(
        [&] { return named<TableView>(screen, table)->numberOfRowsInSection(0) == rows; });
  }
  static std::shared_ptr<AlertView> waitForAlert() {
    // The wait's result is dropped: with no alert by the timeout the function returns null, and
    // callers assert on that.
    waitFor([] { return !AlertView::visibleAlerts().empty(); });
    const auto alerts = AlertView::visibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
  }
  // Asks the form for an SMS code and waits for the id the server grants.
  static bool getCode(const std::function<void()>& tap) {
    // Removing the stored verify_id first makes the wait see the id granted for this request, not
    // one left by an earlier one.
    UserDefaults::standard().removeObjectForKey("verify_id");
    tap();
    return waitFor([] { return !UserDefaults::standard().objectForKey("verify_id").isNil(); });
  }
};

TEST_F(WalletScreensTest, TheFareIsBoundAndPartOfItWithdrawn) {
  const auto wallet = open<MyWalletVC>("myWalletVC");
  // The wallet opens with the same 71.60 the routes test expects, and a single fare row.
  ASSERT_TRUE(waitForText(*wallet, "lblMoney", "¥71.60"));
  const auto fare = row<MyWalletVC_Call_0>(*wallet, "tbvFare", 0);
  ASSERT_NE(fare, nullptr);
  EXPECT_EQ(textOf(fare->lblFare), "¥71.60");
  EXPECT_EQ(textOf(fare->lblName), "赵先生");

  // A new Alipay account, bound with an SMS code.
  wallet->bindAlipay();
  const auto bind = presentedBy<BindAlipayVC>(*wallet);
  ASSERT_NE(bind, nullptr);
  EXPECT_EQ(textOf(*bind, "lblMain"), "支付账户") << "the account the login stored";
  bind->eidtAliAccount();
  type(*bind, "txtAccountName", "王五");
  type(*bind, "txtAccount", "w5@example.com");
  ASSERT_TRUE(getCode([&] { bind->getIdentifyingCode(); }));
  type(*bind, "txtCode", "1234");
  bind->bindButton();
  // After binding, the main label shows the account again. The new account is checked both on
  // screen and in the server's record.
  ASSERT_TRUE(waitForText(*bind, "lblMain", "支付账户"));
  EXPECT_EQ(textOf(*bind, "lblShowAccount"), "w5@example.com");
  EXPECT_EQ(server_.dispatchData().driverWithPhone("13800000000")->account["alipay_account"],
            Value("w5@example.com"));
  bind->back();

  // Twenty of the 71.60 withdrawn to it.
  wallet->Withdrawals();
  const auto withdrawal = presentedBy<WithdrawVC>(*wallet);
  ASSERT_NE(withdrawal, nullptr);
  EXPECT_EQ(textOf(*withdrawal, "lblAccountAmount"), "71.60元");
  type(*withdrawal, "txtWithdrawalMoney", "20");
  ASSERT_TRUE(getCode([&] { withdrawal->getIdentifyingCode(); }));
  type(*withdrawal, "txtCode", "1234");
  withdrawal->withdrawButton();
  // The submission is confirmed by an alert, and tapping its button 0 closes it before the form is
  // left.
  const auto submitted = waitForAlert();
  ASSERT_NE(submitted, nullptr);
  EXPECT_EQ(submitted->title(), "已提交");
  submitted->tapButton(0);
  withdrawal->back();

  // Listed with its state, and taken from the balance.
  wallet->histroyAlipay();
  const auto history = presentedBy<HistoryAlipayVC>(*wallet);
  // The list loads from the server, hence the wait for its single row.
  ASSERT_TRUE(waitForRows(*history, "tbvHistory", 1));
  named<TableView>(*history, "tbvHistory")->tapRow(IndexPath::forRow(0, 0));
  const auto detail = presentedBy<BillingDetailsVC>(*history);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(textOf(*detail, "lblMoney"), "20元");
  EXPECT_EQ(textOf(*detail, "lblState"), "提现申请成功，等待审核...");
  EXPECT_EQ(textOf(*detail, "lblAccount"), "w5@example.com");
  detail->back();
  history->back();
  wallet->back();

  // A freshly opened wallet reloads the balance: 71.60 − 20 = 51.60.
  const auto again = open<MyWalletVC>("myWalletVC");
  EXPECT_TRUE(waitForText(*again, "lblMoney", "¥51.60"));
}

TEST_F(WalletScreensTest, TheHistoryShowsTheOrderWithItsBillAndRoute) {
  const auto history = open<HistoryOrderVC>("historyOrderVC");
  ASSERT_TRUE(waitForRows(*history, "tbvHistory", 1));
  const auto order = row<HistoryOrderVC_Call_0>(*history, "tbvHistory", 0);
  EXPECT_EQ(textOf(order->lblName), "赵先生");
  EXPECT_EQ(textOf(order->lblTime), "35分钟");
  EXPECT_EQ(textOf(order->lblMoney), "71.6元");
  EXPECT_EQ(textOf(order->lblStartPoint), "上海市黄浦区人民广场");

  // The info button acts on touch-down, so that event is sent.
  order->btnInfo.lock()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchDown);
  const auto detail = presentedBy<HistoryOrderInfoVC>(*history);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(textOf(*detail, "lblAllMoney"), "¥71.6");
  // 30 + 36.60 + the other fee of 5 read in the routes test make the total 71.6.
  EXPECT_EQ(textOf(*detail, "lblMoney0"), "¥30");
  EXPECT_EQ(textOf(*detail, "lblDistanceMoney"), "¥36.60");
  EXPECT_EQ(textOf(*detail, "lblRunDistance"), "17.2公里");
  // The route line appears only after the screen has loaded, hence the wait. It should have six
  // points and be the map's one overlay.
  ASSERT_TRUE(waitFor([&] { return detail->routeLine() != nullptr; }));
  EXPECT_EQ(detail->routeLine()->pointCount(), 6U);
  EXPECT_EQ(named<platform::map::MapView>(*detail, "mapView")->overlays().size(), 1U);
}

TEST_F(WalletScreensTest, TheNoticesAreListedAndRead) {
  const auto list = open<AnnouncemenyViewController>("announcementVC");
  // The two notices the routes test counts. Row 1 opens the second, and its title shows only after
  // the page loads it, hence the wait.
  ASSERT_TRUE(waitForRows(*list, "tableView", 2));
  named<TableView>(*list, "tableView")->tapRow(IndexPath::forRow(1, 0));
  const auto page = presentedBy<AnnouncementDetailViewController>(*list);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitForText(*page, "titleTxt", "提现到账时间调整"));
  EXPECT_EQ(textOf(*page, "dateTxt"), "2016-03-01 08:30:00");
  EXPECT_FALSE(named<platform::ui::TextView>(*page, "bodyTxt")->text().empty());
}

TEST_F(WalletScreensTest, TheOwnerOrderHistoryOpensAReceipt) {
  const auto history = open<OrderHistoryVC>("orderHistoryVC");
  // The two owner-side orders /owner/history lists. Row 1 is the one whose bill total the routes
  // test reads as 71.6.
  ASSERT_TRUE(waitForRows(*history, "tblHistory", 2));
  named<TableView>(*history, "tblHistory")->tapRow(IndexPath::forRow(1, 0));
  const auto receipt = presentedBy<ReceiptVC>(*history);
  ASSERT_NE(receipt, nullptr);
  EXPECT_EQ(textOf(*receipt, "lblAllPrice"), "71.60  元");
  EXPECT_EQ(textOf(*receipt, "lblTrip"), "17.2公里");
  EXPECT_EQ(textOf(*receipt, "lblTripPrice"), "3元/公里") << "the car type's published rate";
}

}  // namespace
