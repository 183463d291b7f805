// The stand-in server's side of a freight trip: start, completion and cancellation by the driver,
// and the scenario's paths that play the owner and the receivers.
#include "tools/standin-server/FreightTripRoutes.h"

#include <gtest/gtest.h>

#include <string_view>

#include "tests/integration/AnsweredReply.h"
#include "tools/standin-server/DispatchData.h"

namespace standin {
namespace {

using platform::Dictionary;
using platform::Value;

constexpr std::int64_t kOrder = 101;  // the demo driver's three-stop order, state 4

class FreightTripRoutesTest : public ::testing::Test {
 protected:
  // A request of the demo driver about an order.
  Value asDriver(std::string_view path, Dictionary form = {}, std::int64_t order = kOrder) {
    form.set("walker_id", 1);
    form.set("token", tokenFor(1));
    form.set("order_id", order);
    return answered(data_, path, form);
  }
  // Scenario paths play the owner and receivers: they get the order id and no driver sign-in.
  Value scenario(std::string_view path, Dictionary form = {}) {
    form.set("order_id", kOrder);
    return answered(data_, path, form);
  }
  // The order as the driver's order detail shows it.
  Value order() { return asDriver("/walker/order-detail")["data"]["order"]; }
  static void expectRefused(const Value& reply, int code) {
    EXPECT_EQ(reply["success"], Value(0));
    EXPECT_EQ(reply["error_code"], Value(code));
  }

  DispatchData data_;
};

TEST_F(FreightTripRoutesTest, ADriverStartsHisOrderOnce) {
  EXPECT_EQ(asDriver("/walker/walk-started", {{"location", ""}})["success"], Value(1));
  EXPECT_EQ(order()["status"], Value(5));
  // The order is now in state 5, so a second start is refused with kWrongOrderState.
  expectRefused(asDriver("/walker/walk-started"), kWrongOrderState);
}

TEST_F(FreightTripRoutesTest, OnlyTheSignedInDriverOfTheOrderMayChangeIt) {
  // A forged token is refused as a login problem. Another driver and an unknown order both get
  // kNoSuchOrder.
  expectRefused(answered(data_, "/walker/walk-started",
                         {{"walker_id", 1}, {"token", "forged"}, {"order_id", kOrder}}),
                kLoginExpired);
  expectRefused(answered(data_, "/walker/order-terminated",
                         {{"walker_id", 2}, {"token", tokenFor(2)}, {"order_id", kOrder}}),
                kNoSuchOrder);
  expectRefused(asDriver("/walker/walk-started", {}, 999), kNoSuchOrder);
  // None of the refused requests changed the order's state 4.
  EXPECT_EQ(order()["status"], Value(4));
}

TEST_F(FreightTripRoutesTest, ATripRunsFromStartThroughItsStopsToCompletion) {
  expectRefused(asDriver("/walker/walk-completed"), kWrongOrderState);  // not started yet
  asDriver("/walker/walk-started");
  EXPECT_EQ(scenario("/standin/owner-confirm")["data"]["owner_confirmed"], Value(1));
  // Each stop-delivered call marks the next stop delivered. After two calls the first two of the
  // three stops are done.
  scenario("/standin/stop-delivered");
  const Value delivered = scenario("/standin/stop-delivered")["data"]["batch_orders"];
  ASSERT_EQ(delivered.count(), 3U);
  EXPECT_EQ(delivered.at(0)["status"], Value(1));
  EXPECT_EQ(delivered.at(1)["status"], Value(1));
  EXPECT_EQ(delivered.at(2)["status"], Value(0));

  const Value completed = asDriver("/walker/walk-completed", {{"location", "上海虹桥火车站"}});
  EXPECT_EQ(completed["success"], Value(1));
  EXPECT_EQ(completed["data"]["order"]["status"], Value(7));
  EXPECT_EQ(completed["data"]["bill"]["total"], Value(87.5)) << "the price it was offered at";
  // Completion marks the last remaining stop delivered and moves the order to state 7. A later
  // cancel is then refused.
  EXPECT_EQ(order()["batch_orders"].at(2)["status"], Value(1)) << "the last stop is delivered";
  expectRefused(asDriver("/walker/order-terminated", {{"remark", "late"}}), kWrongOrderState);
}

TEST_F(FreightTripRoutesTest, AGrabbedOrderStartsOnceItsLoadingHasStarted) {
  const std::int64_t offered =
      answered(data_, "/standin/offer-order", {})["data"]["order_id"].integerValue();
  asDriver("/walker/respond-order", {}, offered);
  // Responding alone is not enough to start. The scenario's loading-started must first move the
  // order to state 4.
  expectRefused(asDriver("/walker/walk-started", {}, offered), kWrongOrderState);
  EXPECT_EQ(answered(data_, "/standin/loading-started", {{"order_id", offered}})["data"]["status"],
            Value(4));
  EXPECT_EQ(asDriver("/walker/walk-started", {}, offered)["success"], Value(1));
}

// Every figure of an order comes from one price: the card's fare and tip, the announcement's
// total, the estimate of the stops table and the popup, the bill and the fare credited.
TEST_F(FreightTripRoutesTest, AnOfferedOrderIsPaidThePriceItWasOfferedAt) {
  const std::int64_t offered =
      answered(data_, "/standin/offer-order", {})["data"]["order_id"].integerValue();
  const Value shown = asDriver("/walker/order-detail", {}, offered)["data"]["order"];
  // 小面包车: 30 for the first 5 km, 3 a km after them, for 17.2 km; and the owner's tip.
  EXPECT_EQ(shown["total_cost"], Value(71.6));
  EXPECT_EQ(shown["other_fee"], Value(5.0));
  EXPECT_EQ(shown["distance_cost"], Value(66.6));
  EXPECT_EQ(shown["estimate_distance"], Value(17.2));
  EXPECT_EQ(shown["estimate_bill"]["total"], Value(71.6));
  EXPECT_EQ(shown["estimate_bill"]["base_price"], Value(30.0));

  asDriver("/walker/respond-order", {}, offered);
  answered(data_, "/standin/loading-started", {{"order_id", offered}});
  asDriver("/walker/walk-started", {}, offered);
  const Value bill = asDriver("/walker/walk-completed", {}, offered)["data"]["bill"];
  EXPECT_EQ(bill["total"], Value(71.6));
  EXPECT_EQ(bill["order_id"], Value(offered));
  const Value payments = answered(data_, "/walker/payment-list",
                                  {{"walker_id", 1}, {"token", tokenFor(1)}})["data"]["payments"];
  // The demo driver already has one payment. The new fare is the second entry.
  ASSERT_EQ(payments.count(), 2U);
  EXPECT_EQ(payments.at(1)["walker_fee"], Value(71.6));
}

TEST_F(FreightTripRoutesTest, TheDriverCancelsWithAReason) {
  // The driver's cancellation leaves state -1 and keeps the reason as cancel_reason.
  EXPECT_EQ(asDriver("/walker/order-terminated", {{"remark", "车坏了"}})["success"], Value(1));
  EXPECT_EQ(order()["status"], Value(-1));
  EXPECT_EQ(order()["cancel_reason"], Value("车坏了"));
  expectRefused(asDriver("/walker/walk-started"), kWrongOrderState);
}

TEST_F(FreightTripRoutesTest, TheOwnerCancelsWithAReason) {
  scenario("/standin/owner-cancel", {{"remark", "货物有变"}});
  // The owner's cancellation leaves a different state, -3, and keeps the reason as remark instead
  // of cancel_reason.
  EXPECT_EQ(order()["status"], Value(-3));
  EXPECT_EQ(order()["remark"], Value("货物有变"));
}

TEST_F(FreightTripRoutesTest, AScenarioNamingNoKnownOrderFailsLoudly) {
  // The fourth argument hands answered a status of 404 for this scenario path, given an order id
  // the data does not hold.
  answered(data_, "/standin/stop-delivered", {{"order_id", 999}}, 404);
}

}  // namespace
}  // namespace standin
