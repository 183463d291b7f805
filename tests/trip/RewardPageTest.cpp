// The two reward pages: what they show and open, and finishing the order with OK.
#include "trip/RewardPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/OrderStatusSwitchManager.h"
#include "app/location/BackGroundRuningUtil.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "tests/trip/TripFixture.h"
#include "trip/RewardNoMoneyViewController.h"
#include "trip/RewardViewController.h"

namespace trip::test {
namespace {

using platform::Dictionary;
using platform::Value;

// The address every geocoding answer returns, checked against what the completion sends and
// stores.
constexpr const char* kAddress = "上海市黄浦区人民广场";

// The detail of order 88 in that status.
Value detailInStatus(int status) {
  return success(
      Dictionary{{"order", Dictionary{{"id", 88}, {"order_type", 10}, {"status", status}}}});
}

// Order 88 of type 10 in status 4 with that award_price, as both pages receive it.
std::shared_ptr<Order> rewardOrder(Value award) {
  auto order = std::make_shared<Order>();
  order->initWithAttribute(
      Dictionary{{"id", 88}, {"order_type", 10}, {"status", 4}, {"award_price", std::move(award)}});
  return order;
}

class RewardPageTest : public TripFixture {
 protected:
  // The paid page of an order with that award, as the router opens it.
  std::shared_ptr<RewardViewController> openPaid(Value award = 12.345) {
    // Opened through the router with no source controller; the page is read back as the
    // navigation's top controller.
    OrderStatusSwitchManager::jumpToRewardPageWithVC(nullptr, rewardOrder(std::move(award)));
    return std::dynamic_pointer_cast<RewardViewController>(navigation()->topViewController());
  }
  std::shared_ptr<RewardNoMoneyViewController> openUnpaid() {
    OrderStatusSwitchManager::jumpToRewardNoMoneyWithVC(nullptr, rewardOrder(0));
    return std::dynamic_pointer_cast<RewardNoMoneyViewController>(
        navigation()->topViewController());
  }
  // OK on the page, and the address the geocoder finds for the position.
  void okFinding(RewardPage& page, const std::string& address) {
    page.okClick();
    // Answers the newest geocode request, so repeated taps each answer their own.
    locations_->answer(locations_->geocodes.size() - 1, {address});
    loop_.runUntilIdle();
  }

  Value openOrder() const { return BackGroundRuningUtil::sharedManager()->orderId(); }
};

TEST_F(RewardPageTest, ThePaidPageShowsTheAwardOpensTheOrderAndKeepsLocating) {
  const auto page = openPaid();
  ASSERT_NE(page, nullptr);
  // Loading the view marks order 88 as the open order and starts continuous location updates.
  page->view();

  EXPECT_EQ(page->title(), "奖励单");
  // An award of 12.345 shows rounded to two places, 12.35, with the unit appended.
  EXPECT_EQ(page->rewardPriceLabel()->text(), "12.35元");
  EXPECT_EQ(openOrder(), Value(88));
  EXPECT_EQ(locations_->starts, 1);
  EXPECT_EQ(locations_->onceRequests, 0);
}

// The unpaid page asks for a single location instead of continuous updates.
TEST_F(RewardPageTest, ThePageWithoutAwardOpensTheOrderAndAsksForOneFix) {
  const auto page = openUnpaid();
  ASSERT_NE(page, nullptr);
  page->view();

  EXPECT_EQ(openOrder(), Value(88));
  EXPECT_EQ(locations_->onceRequests, 1);
  EXPECT_EQ(locations_->starts, 0);
}

// With no current position the geocode runs at 0, 0. The found address is stored under
// current_address and sent as location, with the order id and coordinates sent as strings.
TEST_F(RewardPageTest, OkBeforeAnyFixFinishesTheOrderAtZeroZeroWithTheAddressFoundThere) {
  const auto page = openUnpaid();
  okFinding(*page, kAddress);

  ASSERT_EQ(locations_->geocodes.size(), 1U);
  EXPECT_EQ(locations_->geocodes[0].coordinate, (platform::map::Coordinate{0, 0}));
  EXPECT_EQ(defaults().stringForKey("current_address"), kAddress);
  const Dictionary& form = sent("walker/walk-completed");
  EXPECT_EQ(form["order_id"], Value("88"));
  EXPECT_EQ(form["location"], Value(kAddress));
  EXPECT_EQ(form["latitude"], Value("0"));
  EXPECT_EQ(form["longitude"], Value("0"));

  // Only a success reply closes the order: the open order id drops to 0 and the navigation holds
  // just ListeningOrderVC.
  answerJson("walker/walk-completed", Dictionary{{"success", 1}});
  EXPECT_EQ(openOrder(), Value(0));
  EXPECT_EQ(scenes(), std::vector<std::string>{"ListeningOrderVC"});
}

TEST_F(RewardPageTest, OkSendsTheLastFixInSinglePrecision) {
  locations_->current = platform::location::Location({31.23041234567, 121.47371234567});
  const auto page = openPaid();
  okFinding(*page, kAddress);

  // Eight significant digits survive in each: 31.23041234567 is sent as 31.230412 and
  // 121.47371234567 as 121.47371.
  EXPECT_EQ(sent("walker/walk-completed")["latitude"], Value("31.230412"));
  EXPECT_EQ(sent("walker/walk-completed")["longitude"], Value("121.47371"));
  EXPECT_EQ(locations_->starts, 2) << "on load and again at OK";
}

// An answer with no address ends the attempt without a request, and the OK button still responds
// so the next attempt can send.
TEST_F(RewardPageTest, AGeocoderThatFindsNothingSendsNothingAndLeavesOkUsable) {
  const auto page = openPaid();
  page->okClick();
  locations_->answer(0, {});
  EXPECT_EQ(requestsTo("walker/walk-completed"), 0U);

  ASSERT_TRUE(page->okClickBtn()->tap());
  locations_->answer(1, {kAddress});
  EXPECT_EQ(requestsTo("walker/walk-completed"), 1U);
}

// Each tap locates and geocodes, but while the first completion is unanswered no second one is
// sent. Once it fails in transfer, the next OK sends again.
TEST_F(RewardPageTest, ASecondOkWhileTheCompletionAwaitsItsEndSendsNoSecondOne) {
  const auto page = openPaid();
  okFinding(*page, kAddress);
  okFinding(*page, kAddress);
  EXPECT_EQ(locations_->geocodes.size(), 2U) << "every tap locates and geocodes";
  EXPECT_EQ(requestsTo("walker/walk-completed"), 1U);

  failTransfer("walker/walk-completed");
  okFinding(*page, kAddress);
  EXPECT_EQ(requestsTo("walker/walk-completed"), 2U);
}

TEST_F(RewardPageTest, ARefusalSaysSoAndThePageStays) {
  const auto page = openPaid();
  okFinding(*page, kAddress);
  // A refusal with 5000 leads to an order-detail lookup. An order still in status 4 brings up the
  // error alert and keeps both the page and the open order.
  answerJson("walker/walk-completed", refusal(5000));
  answerJson("walker/order-detail", detailInStatus(4));

  const auto alerts = platform::ui::AlertView::visibleAlerts();
  ASSERT_EQ(alerts.size(), 1U);
  EXPECT_EQ(alerts[0]->title(), "错误提示");
  EXPECT_EQ(alerts[0]->message(), "网络传输出错！请退出程序！");
  EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "确定");
  EXPECT_EQ(navigation()->topViewController(), page);
  EXPECT_EQ(openOrder(), Value(88));

  alerts[0]->tapButton("确定");
  // After the alert is dismissed, OK works again and sends a second completion.
  okFinding(*page, kAddress);
  EXPECT_EQ(requestsTo("walker/walk-completed"), 2U);
}

// How the look-up of the order ends after a refusal.
enum class Lookup { Completed, RatedSince, Refused, Unanswered };

// One way the lookup can end, and whether it should count as the order completed.
struct LookupCase {
  const char* name;
  Lookup lookup;
  bool completed;
};

class LostCompletionTest : public RewardPageTest, public ::testing::WithParamInterface<LookupCase> {
 protected:
  // Answers the pending order-detail request with status 7 or 10, a refusal, or a failed transfer.
  void endLookup() {
    switch (GetParam().lookup) {
      case Lookup::Completed:
        answerJson("walker/order-detail", detailInStatus(7));
        break;
      case Lookup::RatedSince:
        answerJson("walker/order-detail", detailInStatus(10));
        break;
      case Lookup::Refused:
        answerJson("walker/order-detail", refusal(5000));
        break;
      case Lookup::Unanswered:
        failTransfer("walker/order-detail");
        break;
    }
  }
};

// The first completion was carried out but its reply lost; the server refuses every later one.
TEST_P(LostCompletionTest, TheRefusedCompletionLooksTheOrderUp) {
  const auto page = openPaid();
  okFinding(*page, kAddress);
  // The first completion fails in transfer, so the second OK sends again. That one is refused with
  // 4012, which starts one lookup of order 88.
  failTransfer("walker/walk-completed");
  okFinding(*page, kAddress);
  answerJson("walker/walk-completed", refusal(4012));

  ASSERT_EQ(requestsTo("walker/order-detail"), 1U);
  EXPECT_EQ(sent("walker/order-detail")["order_id"], Value("88"));
  // A third OK during the lookup sends no completion.
  okFinding(*page, kAddress);
  EXPECT_EQ(requestsTo("walker/walk-completed"), 2U) << "none while the order is looked up";
  endLookup();

  // Status 7 and 10 finish the order as a success would. A refused or unanswered lookup shows the
  // error alert and leaves the page.
  if (GetParam().completed) {
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(openOrder(), Value(0));
    EXPECT_EQ(scenes(), std::vector<std::string>{"ListeningOrderVC"});
  } else {
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1U);
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->message(), "网络传输出错！请退出程序！");
    EXPECT_EQ(navigation()->topViewController(), page);
    EXPECT_EQ(openOrder(), Value(88));
  }
}

INSTANTIATE_TEST_SUITE_P(Lookups, LostCompletionTest,
                         ::testing::Values(LookupCase{"Completed", Lookup::Completed, true},
                                           LookupCase{"RatedSince", Lookup::RatedSince, true},
                                           LookupCase{"Refused", Lookup::Refused, false},
                                           LookupCase{"Unanswered", Lookup::Unanswered, false}),
                         CaseName());

}  // namespace
}  // namespace trip::test
