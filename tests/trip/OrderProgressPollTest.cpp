// The freight in-progress screen's poll of its order: when it runs and stops, what it takes from
// a reply, and an expired login.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ExpiredLogin.h"
#include "app/location/BackGroundRuningUtil.h"
#include "app/model/Owner.h"
#include "platform/ui/TextField.h"
#include "tests/trip/OrderProgressFixture.h"

namespace trip::test {
namespace {

using platform::RunLoopMode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The path of every order poll; pending counts unanswered requests whose address ends with it.
constexpr const char* kDetail = "walker/order-detail";

TEST_F(OrderProgressFixture, PollsOnLoadThenEveryTenSecondsAlsoWhileTheUserDrags) {
  open(orderRecord(4));
  // Opening sends the first detail request at once, before any timer tick. Its form carries the
  // order and driver ids as strings, while the background util keeps the order id as a number.
  ASSERT_EQ(requestsTo(kDetail), 1U);
  const auto& form = transport_->requests().back().form;
  EXPECT_EQ(form["order_id"], Value("101"));
  EXPECT_EQ(form["walker_id"], Value("12"));
  EXPECT_EQ(BackGroundRuningUtil::sharedManager()->orderId(), Value(101));

  // 9.9 s here and 0.1 s below add up to the ten seconds the test's name gives for the interval,
  // so the second request must wait for both.
  loop_.runFor(9.9);
  EXPECT_EQ(requestsTo(kDetail), 1U);
  // The last 0.1 s runs in the tracking mode, as while the user drags, so the tick that is due
  // must still fire there.
  loop_.setCurrentMode(RunLoopMode::Tracking);
  loop_.runFor(0.1);
  EXPECT_EQ(requestsTo(kDetail), 2U) << "the poll runs in the tracking mode too";
  // Back in the default mode, one more full interval brings the third request.
  loop_.setCurrentMode(RunLoopMode::Default);
  loop_.runFor(OrderProgressVC::kPollInterval);
  EXPECT_EQ(requestsTo(kDetail), 3U);
}

TEST_F(OrderProgressFixture, ThePollStopsWhenTheScreenDisappearsAndDoesNotStartAgain) {
  open(orderRecord(4));
  // Pushing a screen on top makes this one disappear and the pop brings it back; the count stays
  // at the first request through both phases, so reappearing does not restart the poll.
  navigation()->pushViewController(platform::ui::ViewController::create(), false);
  loop_.runFor(3 * OrderProgressVC::kPollInterval);
  navigation()->popViewControllerAnimated(false);
  loop_.runFor(3 * OrderProgressVC::kPollInterval);
  EXPECT_EQ(requestsTo(kDetail), 1U);
}

TEST_F(OrderProgressFixture, AScreenThatGoesAwayUnshownPollsNoMore) {
  // As a screen loaded for a launching push and replaced before it appeared.
  auto screen = std::dynamic_pointer_cast<OrderProgressVC>(
      Utility::controllerWithIdentifier("orderProgressVC"));
  // Made outside any navigation and never shown.
  ASSERT_NE(screen, nullptr);
  screen->setOrder(orderOf(orderRecord(4)));
  // Asking for the view loads it, and loading alone already sends the first poll.
  screen->view();
  ASSERT_EQ(requestsTo(kDetail), 1U);
  const std::weak_ptr<OrderProgressVC> watched = screen;
  screen.reset();
  // A timer holding the screen strongly would keep it alive past the reset and let it go on
  // polling.
  EXPECT_TRUE(watched.expired()) << "the poll holds the screen weakly";
  loop_.runFor(3 * OrderProgressVC::kPollInterval);
  EXPECT_EQ(requestsTo(kDetail), 1U);
}

TEST_F(OrderProgressFixture, ThePollTakesOnlyTheOrdersStateOwnerBillAndStops) {
  open(orderRecord(4, threeStops(), 0));
  app::test::NotificationLog log({"OrderStatusChange"});
  // The fresh record differs in status, owner_confirmed, owner, delivered stops and starting
  // address; only the starting address must not be taken.
  Dictionary fresh = orderRecord(5, threeStops(2), 1);
  fresh.set("starting_address", "somewhere else");
  fresh.set("owner", Dictionary{{"name", "李货主"}, {"phone", "13700000000"}});
  answerDetail(fresh);

  const Order& order = *screen_->order();
  EXPECT_EQ(order.status, Value(5));
  EXPECT_EQ(order.owner_confirmed, Value(1));
  EXPECT_EQ(order.owner.objectAs<Owner>()->name, Value("李货主"));
  EXPECT_EQ(order.starting_address, Value("人民广场")) << "other fields stay";
  // threeStops(2) gives the first two stops status 1, so the next undelivered stop is the third,
  // index 2.
  EXPECT_EQ(screen_->indexNow(), 2U);
  // Exactly one OrderStatusChange follows the reply; the log starts after open, so only the
  // reply's notifications count. It carries the new status under orderState and the screen as its
  // object.
  ASSERT_EQ(log.posted.size(), 1U);
  EXPECT_EQ(log.posted[0].userInfo, (Dictionary{{"orderState", 5}}));
  EXPECT_EQ(log.posted[0].object,
            Value(std::static_pointer_cast<platform::ui::ViewController>(screen_)));
}

TEST_F(OrderProgressFixture, ACancelledOrderIsPostedWithItsRemark) {
  open(orderRecord(4));
  app::test::NotificationLog log({"OrderStatusChange"});
  answerDetail(Dictionary{{"id", 101}, {"status", -3}, {"remark", "不发了"}});
  ASSERT_EQ(log.posted.size(), 1U);
  // For -3 the reply's remark is passed on next to the state, even from a bare record holding only
  // id, status and remark.
  EXPECT_EQ(log.posted[0].userInfo, (Dictionary{{"orderState", -3}, {"remark", "不发了"}}));
}

TEST_F(OrderProgressFixture, AReplyWithoutTheOrderIsIgnoredAndTheNextTickAsksAgain) {
  open(orderRecord(4));
  app::test::NotificationLog log({"OrderStatusChange"});
  // Three failed replies follow: data without an order, an order that is a string rather than a
  // dictionary, and a refusal with code 5000.
  answerLatest(kDetail, Dictionary{{"success", 1}, {"data", Dictionary{}}});
  loop_.runFor(OrderProgressVC::kPollInterval);
  answerLatest(kDetail, Dictionary{{"success", 1}, {"data", Dictionary{{"order", "gone"}}}});
  loop_.runFor(OrderProgressVC::kPollInterval);
  refuseLatest(kDetail, 5000);

  EXPECT_THAT(log.posted, IsEmpty());
  EXPECT_EQ(screen_->order()->status, Value(4));
  // After one more interval exactly one new request is waiting, so the poll went on after every
  // dropped reply.
  loop_.runFor(OrderProgressVC::kPollInterval);
  EXPECT_EQ(pending(kDetail), 1U);
}

// Run once for each refusal code that counts as an expired login.
class ExpiredLoginTest : public OrderProgressFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ExpiredLoginTest, StopsThePollAndShowsOneAlertThatLogsOut) {
  open(orderRecord(4));
  refuseLatest(kDetail, GetParam());
  // After the expired code no further poll leaves, even across three intervals.
  loop_.runFor(3 * OrderProgressVC::kPollInterval);
  EXPECT_EQ(requestsTo(kDetail), 1U);

  // A later expired reply (the cancellation) shows no second alert.
  named<platform::ui::Button>("cancelOrderBtn")->tap();
  // The cancel alert takes a reason in its text field before OK sends the termination request.
  alerts().back()->textFieldAtIndex(0)->setText("不去了");
  alerts().back()->tapButton("OK");
  refuseLatest("walker/order-terminated", GetParam());

  // The termination refused with the same code adds no alert, so the only alert left is the one
  // the poll raised.
  ASSERT_EQ(alerts().size(), 1U);
  const auto alert = alerts().front();
  EXPECT_EQ(alert->title(), "");
  EXPECT_EQ(alert->message(), "登陆失效，请重新登陆");
  EXPECT_EQ(alert->tag(), ExpiredLogin::kAlertTag);
  // Tapping its first button makes the home screen the root and removes walker_id from the stored
  // defaults.
  ASSERT_TRUE(alert->tapButton(0));
  EXPECT_EQ(rootIdentifier(), "homeVC");
  EXPECT_TRUE(defaults().objectForKey("walker_id").isNil());
}

// The two refusal codes treated as an expired login.
INSTANTIATE_TEST_SUITE_P(Codes, ExpiredLoginTest, ::testing::Values(4003, 4004));

}  // namespace
}  // namespace trip::test
