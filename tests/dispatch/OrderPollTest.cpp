// The order poll of the listening screen: which orders it lists and speaks, and what stops it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/location/BackGroundRuningUtil.h"
#include "dispatch/OrderPoll.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "tests/dispatch/MenuFixture.h"
#include "tests/support/FakeLocationManager.h"

namespace dispatch::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

constexpr const char* kPoll = "walker/available-orders";
constexpr const char* kDetail = "walker/order-detail";

// Adds helpers for answering the poll and reading the list back as ids.
class OrderPollTest : public ListeningFixture {
 protected:
  // On duty; the poll that going on duty fires is still unanswered.
  void openOnDuty() {
    // Going on duty: the check-state reply with is_active 1 starts the poll, whose first request
    // stays open for the test to answer.
    openScreen();
    answerCheckState(1);
  }
  // Answers the latest poll.
  void answerPoll(List orders, Value yours = List{}) {
    // Unlike the fixture's poll(), this lets no time pass, so it answers the request already
    // waiting. `yours` is a Value so that cases can send shapes other than a list.
    answer(kPoll,
           succeeded(Dictionary{{"your_orders", std::move(yours)}, {"orders", std::move(orders)}}));
  }
  // The order ids of orderArray(), in its order. Tests that do not pin the order compare them
  // unordered.
  std::vector<std::int64_t> listedIds() const {
    std::vector<std::int64_t> ids;
    for (const auto& order : screen()->orderArray())
      ids.push_back(order->order_id().integerValue());
    return ids;
  }
};

// ---- The age rule

struct AgeCase {
  std::string name;
  // When set, the start time is written as now minus this many seconds; a negative value is a
  // start in the future.
  std::optional<double> secondsAgo;
  Value raw;  // sent as it is when there is no age
  bool listed;
};

class OrderAgeTest : public OrderPollTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(OrderAgeTest, OrdersStartedAtMost1800SecondsAgoAreListedAndSpoken) {
  openOnDuty();
  Dictionary order = orderJson(7, 0);
  const AgeCase& tested = GetParam();
  // For example, secondsAgo 1801 gives a start time 1801 seconds before the fake clock's now;
  // without secondsAgo the raw value is sent unchanged.
  order.set("order_start_time",
            tested.secondsAgo ? Value(timeText(clock_->now() - *tested.secondsAgo)) : tested.raw);
  answerPoll({order});

  // The model, the table and the announcer must agree: an order is either in all three or in none.
  EXPECT_EQ(listedIds().size(), GetParam().listed ? 1U : 0U);
  EXPECT_EQ(table()->numberOfRowsInSection(0), GetParam().listed ? 1 : 0);
  EXPECT_EQ(speech_.spoken().size(), GetParam().listed ? 1U : 0U);
}

// 1800 seconds is the last age still listed and 1801 the first one dropped. An order starting
// later, or whose start time cannot be read as a time, is listed and spoken.
INSTANTIATE_TEST_SUITE_P(Ages, OrderAgeTest,
                         ::testing::Values(AgeCase{"Exactly1800", 1800, {}, true},
                                           AgeCase{"Age1801", 1801, {}, false},
                                           AgeCase{"AnHourOld", 3600, {}, false},
                                           AgeCase{"StartsInTenMinutes", -600, {}, true},
                                           AgeCase{"Unparsable", std::nullopt, "明天早上", true},
                                           AgeCase{"Missing", std::nullopt, Value(), true},
                                           AgeCase{"NotAText", std::nullopt, 1700000000, true}),
                         CaseName());

// ---- One row per order, one announcement per order

TEST_F(OrderPollTest, TwoOrdersWithOneIdInAReplyGiveOneRowTheLaterOne) {
  openOnDuty();
  Dictionary first = orderJson(7, 60);
  // Same id 7 as `first`, but later in the reply and started more recently. Its remark tells the
  // two apart.
  Dictionary later = orderJson(7, 30);
  later.set("remark", "后一个");
  answerPoll({first, orderJson(8, 60), later});

  EXPECT_THAT(listedIds(), UnorderedElementsAre(7, 8));
  const auto seven = std::ranges::find_if(screen()->orderArray(), [](const auto& order) {
    return order->order_id().integerValue() == 7;
  });
  // The surviving row for id 7 carries the later entry's remark, and ids 7 and 8 are spoken once
  // each.
  EXPECT_EQ((*seven)->remark, Value("后一个"));
  EXPECT_EQ(speech_.spoken().size(), 2U);
}

TEST_F(OrderPollTest, EachPollRebuildsTheListAndAnOrderIsSpokenOnlyTheFirstTime) {
  openOnDuty();
  answerPoll({orderJson(1, 60)});
  ASSERT_EQ(speech_.spoken().size(), 1U);
  EXPECT_EQ(speech_.spoken()[0],
            BackGroundRuningUtil::announcementText(*screen()->orderArray()[0]));
  // The numbers come from orderJson: other_fee 5 reads "5.00", total_cost 86.5 reads "86.50元" and
  // estimate_distance 17.2 reads "17.20公里".
  EXPECT_EQ(speech_.spoken()[0],
            "出发地,人民广场,目的地,虹桥火车站,小费5.00,总金额,86.50元,距离,17.20公里");

  // Each poll() waits one interval and then answers. Order 1 was already spoken, so this reply
  // speaks only order 2, and the next one speaks only order 3.
  poll({orderJson(1, 70), orderJson(2, 70)});
  poll({orderJson(2, 80), orderJson(3, 80)});
  // Order 1 is gone after the last reply, so each reply replaces the list instead of adding to it.
  EXPECT_THAT(listedIds(), UnorderedElementsAre(2, 3));
  EXPECT_EQ(speech_.spoken().size(), 3U);
}

TEST_F(OrderPollTest, TheAnnouncerKeysOrdersByTheirFull64BitId) {
  openOnDuty();
  // Two ids that share their low 32 bits.
  answerPoll({orderJson(4294967296 + 5, 60), orderJson(5, 60)});

  EXPECT_EQ(listedIds().size(), 2U);
  EXPECT_EQ(speech_.spoken().size(), 2U);
}

TEST_F(OrderPollTest, OrdersWithoutAnIdAreSkippedAndAReplyOfOtherShapesListsNothing) {
  openOnDuty();
  Dictionary withoutId = orderJson(0, 60);
  withoutId.remove("order_id");
  Dictionary byId = orderJson(0, 60);
  byId.remove("order_id");
  byId.set("id", 9);
  // Dropped: an entry with no order_id and no id, and an entry that is not a dictionary. The entry
  // with only "id" 9 is listed.
  answerPoll({withoutId, byId, Value("not an order")});
  EXPECT_THAT(listedIds(), ElementsAre(9));
  EXPECT_EQ(speech_.spoken().size(), 1U);

  // Let the next tick send a fresh poll before answering it.
  loop_.runFor(ListeningOrderVC::kPollInterval);
  // Here "orders" is a single dictionary rather than a list, and "your_orders" is text rather than
  // a list.
  answer(kPoll, succeeded(Dictionary{{"orders", orderJson(4, 60)}, {"your_orders", "55"}}));
  // The earlier row 9 is gone too, so a reply of the wrong shape empties the list. It also
  // triggers no detail lookup for 55.
  EXPECT_TRUE(listedIds().empty());
  EXPECT_EQ(requestsFor(kDetail, 55), 0U);
}

TEST_F(OrderPollTest, SelectingARowOnlyDeselectsIt) {
  openOnDuty();
  answerPoll({orderJson(7, 60)});
  // Taken before the tap, so the last check shows the tap sent no request.
  const std::size_t sent = transport_->requests().size();
  ASSERT_TRUE(table()->tapRow(platform::ui::IndexPath::forRow(0, 0)));
  EXPECT_FALSE(table()->indexPathForSelectedRow().has_value());
  // Nothing is pushed: the navigation stack still holds only its root.
  EXPECT_EQ(navigation()->viewControllers().size(), 1U);
  EXPECT_EQ(transport_->requests().size(), sent);
}

struct YoursCase {
  std::string name;
  Value yours;
  // Whether a detail request for order 55 is expected.
  bool asked;
};

class YourOrdersTest : public OrderPollTest, public ::testing::WithParamInterface<YoursCase> {};

TEST_P(YourOrdersTest, OnlyAnIdAtTheHeadOfYourOrdersIsLookedUp) {
  openOnDuty();
  answerPoll({}, GetParam().yours);
  EXPECT_EQ(requestsFor(kDetail, 55), GetParam().asked ? 1U : 0U);
}

// Only the first entry counts. A number or decimal text at the head is looked up (55 in both
// cases, never 56). A word or a dictionary at the head stops the lookup even with 55 behind it,
// and so does a bare number that is not in a list.
INSTANTIATE_TEST_SUITE_P(
    Shapes, YourOrdersTest,
    ::testing::Values(YoursCase{"Number", List{55, 56}, true},
                      YoursCase{"DecimalText", List{"55"}, true}, YoursCase{"Empty", List{}, false},
                      YoursCase{"WordAtTheHead", List{"fifty", 55}, false},
                      YoursCase{"DictionaryAtTheHead", List{Dictionary{{"id", 55}}}, false},
                      YoursCase{"NotAList", Value(55), false}),
    CaseName());

// ---- What ends the poll

TEST_F(OrderPollTest, EachTickStartsTheLocationUpdates) {
  openOnDuty();
  answerPoll({});
  const auto locations = support::FakeLocationManager::create();
  // The fake is installed after going on duty, so only starts made from here on are counted.
  VLBaseLocationManager::overrideSharedInstance(locations);
  // The location report's ticks start them too, but not for a driver who is not logged in.
  defaults().removeObjectForKey("islogin");
  const std::size_t polls = requestsTo(kPoll);

  // Two intervals give two polls and two starts: one start per tick.
  loop_.runFor(2 * ListeningOrderVC::kPollInterval);
  EXPECT_EQ(requestsTo(kPoll), polls + 2);
  EXPECT_EQ(locations->starts, 2);
}

TEST_F(OrderPollTest, ThePollWaitsWhileTheTableIsDraggedAndTicksOnceAfterwards) {
  openOnDuty();
  answerPoll({});
  const std::size_t polls = requestsTo(kPoll);

  // While the run loop is in tracking mode, as during a drag, the poll timer does not fire.
  loop_.setCurrentMode(platform::RunLoopMode::Tracking);
  loop_.runFor(3 * ListeningOrderVC::kPollInterval);
  EXPECT_EQ(requestsTo(kPoll), polls);
  loop_.setCurrentMode(platform::RunLoopMode::Default);
  loop_.runUntilIdle();
  // Back in default mode, three missed intervals yield just one request.
  EXPECT_EQ(requestsTo(kPoll), polls + 1) << "the ticks missed are not made up";
}

TEST_F(OrderPollTest, ThePollSendsTheDriverAndHisCarType) {
  openOnDuty();
  const auto& form = transport_->requests().at(transport_->indexOf(kPoll)).form;
  // The values go as text: kDriverId 12 is sent as "12".
  EXPECT_EQ(form["walker_id"], Value("12"));
  EXPECT_EQ(form["token"], Value("t0k"));
  EXPECT_EQ(form["type"], Value("1"));
}

class ExpiredLoginTest : public OrderPollTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExpiredLoginTest, AnExpiredLoginStopsThePollWithOneAlertWhoseButtonLogsOut) {
  openOnDuty();
  answer(kPoll, refused(GetParam()));
  // The first expired-login refusal clears the poll timer.
  EXPECT_EQ(screen()->askForOrderTimer(), nullptr);
  // A reply to a poll sent before still gets no second alert.
  screen()->askingForOrders();
  answer(kPoll, refused(GetParam()));

  ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1U);
  const auto alert = frontAlert();
  // The tag stays 4003 for a 4004 refusal as well.
  EXPECT_EQ(alert->tag(), 4003);
  EXPECT_EQ(alert->title(), "");
  EXPECT_EQ(alert->message(), "登陆失效，请重新登陆");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
  const std::size_t polls = requestsTo(kPoll);
  loop_.runFor(3 * ListeningOrderVC::kPollInterval);
  // With the timer gone, three intervals send no further poll.
  EXPECT_EQ(requestsTo(kPoll), polls);

  ASSERT_TRUE(alert->tapButton(0));
  // The alert's only button routes to homeVC and removes the stored walker_id.
  EXPECT_EQ(rootIdentifier(), "homeVC");
  EXPECT_TRUE(defaults().objectForKey("walker_id").isAbsent());
}

INSTANTIATE_TEST_SUITE_P(Codes, ExpiredLoginTest, ::testing::Values(4003, 4004));

TEST_F(OrderPollTest, OtherRefusalsLeaveTheListAndThePollAsTheyWere) {
  openOnDuty();
  answerPoll({orderJson(7, 60)});
  loop_.runFor(ListeningOrderVC::kPollInterval);
  // Code 5000 is a refusal other than 4003 or 4004.
  answer(kPoll, refused(5000));

  EXPECT_THAT(listedIds(), ElementsAre(7));
  EXPECT_EQ(frontAlert(), nullptr);
  const std::size_t polls = requestsTo(kPoll);
  loop_.runFor(ListeningOrderVC::kPollInterval);
  // The timer kept running: one more interval sends exactly one more poll.
  EXPECT_EQ(requestsTo(kPoll), polls + 1);
}

TEST_F(OrderPollTest, AScreenNoLongerInTheWindowStopsItsPollAndGoes) {
  openOnDuty();
  answerPoll({});
  std::weak_ptr<ListeningOrderVC> old = screen();
  // Another screen becomes the root without the listening screen's knowledge.
  OrderStatusSwitchManager::setToRootVC(support::ScreenStandIn::create("elsewhere"), nullptr);
  const std::size_t polls = requestsTo(kPoll);

  loop_.runFor(ListeningOrderVC::kPollInterval);
  EXPECT_EQ(requestsTo(kPoll), polls);
  // Once the screen has left the window, nothing here holds it any more, so its timer no longer
  // keeps it alive after the tick.
  EXPECT_TRUE(old.expired()) << "its timer no longer keeps it";
}

TEST_F(OrderPollTest, ScreensPushedOverTheListeningScreenLeaveThePollRunning) {
  openOnDuty();
  answerPoll({});
  // The listening screen stays in the navigation stack under the pushed screen.
  navigation()->pushViewController(support::ScreenStandIn::create("profile"), false);
  const std::size_t polls = requestsTo(kPoll);
  loop_.runFor(ListeningOrderVC::kPollInterval);
  EXPECT_EQ(requestsTo(kPoll), polls + 1);
}

// ---- A reply to a poll that is over

// What happens while the poll's request is on its way.
enum class PollEnd { OffDuty, OffAndBackOn, LogOut, RouteToTrip, RouteToRating, ReplacedAsRoot };

struct LateCase {
  std::string name;
  PollEnd end;
  bool loginExpired;  // the reply is a "4003" refusal, else orders and an own order
};

// Built on MenuFixture so that logOut() can use the side menu's own control.
class LateReplyTest : public MenuFixture, public ::testing::WithParamInterface<LateCase> {
 protected:
  void end(PollEnd how) {
    switch (how) {
      case PollEnd::OffDuty:
      case PollEnd::OffAndBackOn:
        // Going off duty takes the button tap plus a check-state reply with is_active 0.
        ASSERT_TRUE(screen()->view()->viewNamed("stopReceivingBtn")->tap());
        answerCheckState(0);
        if (how == PollEnd::OffAndBackOn) {
          // Going back on duty sends a new poll. The late reply still goes to the older request,
          // whose index the test took first.
          ASSERT_TRUE(screen()->view()->viewNamed("startReceivingBtn")->tap());
          answerCheckState(1);
        }
        break;
      case PollEnd::LogOut:
        logOut();
        break;
      case PollEnd::RouteToTrip:
      case PollEnd::RouteToRating:
        // The trip's screen becomes the root; the rating screen is pushed over this one.
        deliverPush(2002, {{"order_id", 55}, {"confirmed_walker", kDriverId}});
        answerDetail(55, {{"id", 55},
                          {"order_type", 1},
                          {"status", how == PollEnd::RouteToTrip ? 3 : 6},
                          {"walker", Dictionary{{"id", kDriverId}}}});
        break;
      case PollEnd::ReplacedAsRoot:
        // As a screen opened from elsewhere does, without the listening screen's knowledge.
        OrderStatusSwitchManager::setToRootVC(support::ScreenStandIn::create("elsewhere"), nullptr);
        break;
    }
  }
};

TEST_P(LateReplyTest, AReplyToAPollThatIsOverIsDroppedWhole) {
  openMenuScreen();
  answerCheckState(1);
  // The index of the poll opened by going on duty, taken before end() can send a newer one.
  const std::size_t late = transport_->indexOf(kPoll);
  // Held weakly: logging out or replacing the root may release the screen.
  const std::weak_ptr<ListeningOrderVC> listening = screen();
  end(GetParam().end);
  // The screen shown after the ending must still be the root once the late reply has been handled.
  const auto shown = rootScreen();
  const std::size_t details = requestsTo(kDetail);

  // The reply is either an expired-login refusal or orders 7 and 8 together with own order 56.
  reply(late, GetParam().loginExpired
                  ? refused(4003)
                  : succeeded(Dictionary{{"your_orders", List{56}},
                                         {"orders", List{orderJson(7, 60), orderJson(8, 60)}}}));

  EXPECT_TRUE(speech_.spoken().empty());
  EXPECT_EQ(requestsTo(kDetail), details) << "neither a card nor the own-order check asks";
  EXPECT_EQ(rootScreen(), shown);
  EXPECT_EQ(frontAlert(), nullptr);
  // Only checked when the screen still exists: its list and its table must both remain empty.
  if (const auto old = listening.lock()) {
    EXPECT_TRUE(old->orderArray().empty());
    const auto orders = std::dynamic_pointer_cast<platform::ui::TableView>(
        old->view()->viewNamed("receivedOrderTableView"));
    EXPECT_EQ(orders->numberOfRowsInSection(0), 0);
  }
}

// The expired-login variant is run for going off duty, logging out and routing to the trip.
INSTANTIATE_TEST_SUITE_P(
    Ends, LateReplyTest,
    ::testing::Values(LateCase{"OffDuty", PollEnd::OffDuty, false},
                      LateCase{"OffDutyLoginExpired", PollEnd::OffDuty, true},
                      LateCase{"OffAndBackOn", PollEnd::OffAndBackOn, false},
                      LateCase{"LogOut", PollEnd::LogOut, false},
                      LateCase{"LogOutLoginExpired", PollEnd::LogOut, true},
                      LateCase{"RouteToTrip", PollEnd::RouteToTrip, false},
                      LateCase{"RouteToTripLoginExpired", PollEnd::RouteToTrip, true},
                      LateCase{"RouteToRating", PollEnd::RouteToRating, false},
                      LateCase{"ReplacedAsRoot", PollEnd::ReplacedAsRoot, false}),
    CaseName());

// ---- The poll on its own

// Something other than the window's stack may keep the poll's screen alive; the stack still
// decides whether the poll goes on.
TEST_F(OrderPollTest, APollWhoseScreenLeftTheWindowsStackDropsItsLateReplyAndStops) {
  launch();
  loop_.runUntilIdle();
  const auto polled = app::test::ScreenStandIn::create("polled");
  OrderStatusSwitchManager::setToRootVC(polled, nullptr);
  const auto poll = OrderPoll::create(polled);
  std::size_t lists = 0;
  std::size_t ownOrders = 0;
  // Counters for the two callbacks, checked below to be 0 after the late reply.
  poll->ordersListed = [&lists](const auto&) { ++lists; };
  poll->ownOrderNamed = [&ownOrders](const Value&) { ++ownOrders; };
  poll->start();
  loop_.runFor(OrderPoll::kInterval);
  // One interval after start() gives exactly one request.
  ASSERT_EQ(requestsTo(kPoll), 1U);

  OrderStatusSwitchManager::setToRootVC(app::test::ScreenStandIn::create("elsewhere"), nullptr);
  // Answered after the root changed, so neither the orders nor own order 56 reach the callbacks or
  // the announcer.
  answerPoll({orderJson(7, 60)}, List{56});
  EXPECT_EQ(lists, 0U);
  EXPECT_EQ(ownOrders, 0U);
  EXPECT_TRUE(speech_.spoken().empty());
  loop_.runFor(OrderPoll::kInterval);
  EXPECT_EQ(requestsTo(kPoll), 1U);
  // No request is sent on the next interval, and the timer has been cleared.
  EXPECT_EQ(poll->timer(), nullptr);
}

}  // namespace
}  // namespace dispatch::test
