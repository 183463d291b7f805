// The listening screen finds the driver's own open order (through the poll's "your_orders" or
// the push "beetedOrder") and moves him to the screen the order needs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/location/BackGroundRuningUtil.h"
#include "tests/dispatch/ListeningFixture.h"

namespace dispatch::test {
namespace {

constexpr const char* kPoll = "walker/available-orders";
constexpr const char* kDetail = "walker/order-detail";

class OwnOrderRouteTest : public ListeningFixture {
 protected:
  // Brings the listening screen up with the state check answered 1 and the first poll answered
  // with an empty list, so every later detail request comes from the poll or push a test sends.
  void openOnDuty() {
    openScreen();
    answerCheckState(1);
    answer(kPoll, succeeded(Dictionary{{"orders", List{}}}));
  }
  // The walker id defaults to the test driver, which makes the order the driver's own; passing
  // another id, as 99 below, makes it someone else's.
  static Dictionary ownOrder(std::int64_t id, int orderType, int status, double award = 0,
                             std::int64_t walker = kDriverId) {
    return {{"id", id},
            {"order_type", orderType},
            {"status", status},
            {"award_price", award},
            {"walker", Dictionary{{"id", walker}}}};
  }
  // What is on screen: the placeholder at the top of the window's stack, or "listening".
  std::string shown() const {
    // Routed screens are placeholders that report an identifier; "?" means the top controller is
    // neither a placeholder nor the listening screen.
    const auto top = delegate_->mainNavigationController()->topViewController();
    if (std::dynamic_pointer_cast<ListeningOrderVC>(top)) return "listening";
    const auto placeholder = std::dynamic_pointer_cast<support::ScreenStandIn>(top);
    return placeholder ? placeholder->identifier() : "?";
  }
};

// One row of the route table: an order's type, status and award, the screen expected on top
// afterwards, and whether that screen replaces the window's root instead of being pushed over the
// listening screen.
struct RouteCase {
  std::string name;
  int orderType;
  int status;
  double award;
  std::string screen;  // what shows afterwards
  bool newRoot;
};

class RouteTableTest : public OwnOrderRouteTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteTableTest, TheOrdersTypeStatusAndAwardChooseTheScreen) {
  const RouteCase& tested = GetParam();
  openOnDuty();
  // A poll that lists no orders but names order 55, which makes the screen ask for 55's detail.
  poll({}, {55});
  // Held weakly because a route that replaces the root may destroy the listening screen; its poll
  // timer is checked only if it survived.
  std::weak_ptr<ListeningOrderVC> listening = screen();
  answerDetail(55, ownOrder(55, tested.orderType, tested.status, tested.award));

  EXPECT_EQ(shown(), tested.screen);
  const bool routed = tested.screen != "listening";
  if (!listening.expired()) {
    EXPECT_EQ(listening.lock()->askForOrderTimer() == nullptr, routed) << "a route stops the poll";
  }
  // One controller when the routed screen became the root or nothing was routed; two when it was
  // pushed over the listening screen, e.g. type 1 with status 6 pushes VLAppraiseViewController.
  EXPECT_EQ(delegate_->mainNavigationController()->viewControllers().size(),
            tested.newRoot ? 1U : (routed ? 2U : 1U));
  // The in-progress screen and both reward screens are handed the order itself, so its id 55 must
  // arrive with them.
  if (tested.screen == "orderProgressVC" || tested.screen.starts_with("reward")) {
    const auto placeholder = std::dynamic_pointer_cast<support::ScreenStandIn>(rootScreen());
    ASSERT_NE(placeholder->order(), nullptr);
    EXPECT_EQ(placeholder->order()->order_id(), Value(55));
  }
}

// Type 1 routes for statuses 2, 5, 6 and 9 and stays for 1, 8 and 10; type 10 routes by award, 0
// to the no-money screen and 0.01 to the reward screen; type 3 routes nowhere.
INSTANTIATE_TEST_SUITE_P(
    Routes, RouteTableTest,
    ::testing::Values(RouteCase{"FreightAccepted", 1, 2, 0, "orderProgressVC", true},
                      RouteCase{"FreightArrived", 1, 5, 0, "orderProgressVC", true},
                      RouteCase{"FreightAtTheDestination", 1, 6, 0, "VLAppraiseViewController",
                                false},
                      RouteCase{"FreightDoneStatus9", 1, 9, 0, "VLAppraiseViewController", false},
                      RouteCase{"FreightPosted", 1, 1, 0, "listening", false},
                      RouteCase{"FreightStatus8", 1, 8, 0, "listening", false},
                      RouteCase{"FreightStatus10", 1, 10, 0, "listening", false},
                      RouteCase{"RewardWithoutMoney", 10, 1, 0, "rewardNoMoneyVC", true},
                      RouteCase{"RewardOfOneCent", 10, 7, 0.01, "rewardVC", true},
                      RouteCase{"OtherType", 3, 3, 5, "listening", false}),
    CaseName());

// Walker 99 is not the driver, so the first reply routes nothing and is not remembered: the next
// poll asks for 55 again, and a reply naming the driver then routes.
TEST_F(OwnOrderRouteTest, AnotherDriversOrderMovesNobodyAndIsAskedForAgainAtTheNextPoll) {
  openOnDuty();
  poll({}, {55});
  answerDetail(55, ownOrder(55, 1, 3, 0, 99));
  EXPECT_EQ(shown(), "listening");

  poll({}, {55});
  EXPECT_EQ(requestsFor(kDetail, 55), 2U);
  answerDetail(55, ownOrder(55, 1, 3));
  EXPECT_EQ(shown(), "orderProgressVC");
}

// The poll and the 2002 push each ask for 55's detail; the second reply must find the driver
// already moved and leave the root screen as it is.
TEST_F(OwnOrderRouteTest, TwoRepliesForOneOrderMoveTheDriverOnce) {
  openOnDuty();
  poll({}, {55});
  deliverPush(2002, {{"order_id", 55}, {"confirmed_walker", kDriverId}});
  ASSERT_EQ(requestsFor(kDetail, 55), 2U);

  answerDetail(55, ownOrder(55, 1, 3));
  const auto routedTo = rootScreen();
  answerDetail(55, ownOrder(55, 1, 3));
  EXPECT_EQ(rootScreen(), routedTo) << "no second in-progress screen";
}

// A detail that carries order_id instead of id must still pass 55 both to the routed screen and to
// the background location helper.
TEST_F(OwnOrderRouteTest, AnOrderNamedOnlyByOrderIdKeepsItsIdOnItsWay) {
  openOnDuty();
  poll({}, {55});
  Dictionary order = ownOrder(0, 1, 3);
  order.remove("id");
  order.set("order_id", 55);
  answerDetail(55, order);

  ASSERT_EQ(shown(), "orderProgressVC");
  const auto placeholder = std::dynamic_pointer_cast<support::ScreenStandIn>(rootScreen());
  EXPECT_EQ(placeholder->order()->order_id(), Value(55));
  EXPECT_EQ(BackGroundRuningUtil::sharedManager()->orderId(), Value(55));
}

// The status 1 reply routes nothing and must not hold up the next reply for the same order, whose
// status 4 routes to the in-progress screen.
TEST_F(OwnOrderRouteTest, AReplyThatRoutesNothingBlocksNothing) {
  openOnDuty();
  poll({}, {55});
  answerDetail(55, ownOrder(55, 1, 1));
  poll({}, {55});
  answerDetail(55, ownOrder(55, 1, 4));
  EXPECT_EQ(shown(), "orderProgressVC");
}

// An order field that is not a dictionary, and then a refusal, both leave the driver listening
// with the poll timer still running.
TEST_F(OwnOrderRouteTest, ADetailReplyWithoutAnOrderOrARefusalDoesNothing) {
  openOnDuty();
  poll({}, {55});
  answerFor(kDetail, 55, succeeded(Dictionary{{"order", "gone"}}));
  poll({}, {55});
  answerFor(kDetail, 55, refused(4001));
  EXPECT_EQ(shown(), "listening");
  EXPECT_NE(screen()->askForOrderTimer(), nullptr);
}

struct BeetedCase {
  // The order_id sent in a 2002 push and whether a detail request is expected for it.
  std::string name;
  Value orderId;
  bool asked;
};

class BeetedOrderTest : public OwnOrderRouteTest,
                        public ::testing::WithParamInterface<BeetedCase> {};

// Only an id that reads as a number above zero is looked up, and the form always sends it as text.
TEST_P(BeetedOrderTest, AWonOrderIsLookedUpOnlyForAnIdAboveZero) {
  openOnDuty();
  deliverPush(2002, {{"order_id", GetParam().orderId}, {"confirmed_walker", kDriverId}});
  EXPECT_EQ(requestsTo(kDetail), GetParam().asked ? 1U : 0U);
  if (GetParam().asked) {
    const auto& form = transport_->requests().at(transport_->indexOf(kDetail)).form;
    EXPECT_EQ(form["order_id"], Value("77"));
  }
}

// Number 77 and text "77" are both asked for as "77"; zero, negative, non-numeric and null ids ask
// for nothing.
INSTANTIATE_TEST_SUITE_P(
    Ids, BeetedOrderTest,
    ::testing::Values(BeetedCase{"Number", 77, true}, BeetedCase{"DecimalText", "77", true},
                      BeetedCase{"Zero", 0, false}, BeetedCase{"Negative", -77, false},
                      BeetedCase{"Word", "seventy", false}, BeetedCase{"Null", Value::null, false}),
    CaseName());

// The push path routes like the poll: type 1 with status 2 opens the in-progress screen.
TEST_F(OwnOrderRouteTest, AWonOrderFromAPushOpensItsScreen) {
  openOnDuty();
  deliverPush(2002, {{"order_id", 77}, {"confirmed_walker", kDriverId}});
  answerDetail(77, ownOrder(77, 1, 2));
  EXPECT_EQ(shown(), "orderProgressVC");
}

}  // namespace
}  // namespace dispatch::test
