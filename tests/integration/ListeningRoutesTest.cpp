// The stand-in server's side of the listening screen: the duty state, the order poll, the grab
// (first driver wins) and the orders a scenario puts on offer while the server runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/DateFormat.h"
#include "tests/integration/AnsweredReply.h"
#include "tools/standin-server/DemoData.h"
#include "tools/standin-server/FreightTripRoutes.h"
#include "tools/standin-server/ListeningRoutes.h"
#include "tools/standin-server/OrderRoutes.h"

namespace standin {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using ::testing::ElementsAre;

// 赵师傅, 李师傅 and 王师傅 of the data set.
constexpr std::int64_t kZhao = 3;
constexpr std::int64_t kLi = 2;
constexpr std::int64_t kWang = 1;

// Collects the ids in the order the reply lists them, so ElementsAre checks the offer order as
// well as the members.
std::vector<std::int64_t> idsOf(const Value& orders) {
  std::vector<std::int64_t> ids;
  for (const Value& order : orders.list()) ids.push_back(order["id"].integerValue());
  return ids;
}

class ListeningRoutesTest : public ::testing::Test {
 protected:
  // Both duty paths answer with the driver's state in data.is_active, so the same helper reads it
  // (check-state) or flips it and reads the new value (toggle-state).
  Value isActive(std::int64_t walkerId, std::string_view path = "/walker/check-state") {
    return answered(data_, path, signedInAs(walkerId))["data"]["is_active"];
  }
  Value poll(std::int64_t walkerId) {
    // Every poll is signed in as the given driver and carries type "1"; the reply's data holds
    // both the open offers and the driver's own orders.
    return answered(data_, "/walker/available-orders",
                    signedInAs(walkerId, {{"type", "1"}}))["data"];
  }
  std::int64_t offer(Dictionary fields = {}) {
    // Offers an order through the scenario's own path, without signing in; any given fields
    // replace the offer's defaults, and the new order's id comes back.
    return answered(data_, "/standin/offer-order", fields)["data"]["order_id"].integerValue();
  }
  Value grab(std::int64_t walkerId, std::int64_t orderId) {
    return answered(data_, "/walker/respond-order", signedInAs(walkerId, {{"order_id", orderId}}));
  }
  // A toggle rather than a set, so this puts a driver on duty only when he starts off duty, as
  // every driver of a fresh data set does.
  void goOnDuty(std::int64_t walkerId) { isActive(walkerId, "/walker/toggle-state"); }

  // A fresh data set per test, so toggles, offers and grabs never carry over between tests.
  DispatchData data_;
};

// Each driver starts off duty, and each toggle answers with the state it leaves behind.
TEST_F(ListeningRoutesTest, TheDutyStateIsTheDriversAndEachToggleFlipsIt) {
  EXPECT_EQ(isActive(kZhao), Value(0));
  EXPECT_EQ(isActive(kZhao, "/walker/toggle-state"), Value(1));
  EXPECT_EQ(isActive(kZhao), Value(1));
  EXPECT_EQ(isActive(kLi), Value(0)) << "another driver's state is his own";
  EXPECT_EQ(isActive(kZhao, "/walker/toggle-state"), Value(0));
  EXPECT_EQ(isActive(kZhao), Value(0));
}

// Walker 3 with driver 2's token is refused on every path, so a token counts only for the id it
// was handed out to.
TEST_F(ListeningRoutesTest, EveryListeningPathWantsASignedInDriver) {
  for (const char* path : {"/walker/check-state", "/walker/toggle-state",
                           "/walker/available-orders", "/walker/respond-order"}) {
    EXPECT_EQ(
        answered(data_, path, {{"walker_id", "3"}, {"token", "standin-token-2"}})["error_code"],
        Value(kLoginExpired))
        << path;
  }
}

// Offered ids run on one by one from kFirstOfferedOrderId.
TEST_F(ListeningRoutesTest, OrdersOnOfferReachOnlyDriversOnDuty) {
  const std::int64_t first = offer();
  const std::int64_t second = offer({{"remark", "一台冰箱"}, {"other_fee", 10}});
  EXPECT_EQ(first, DemoData::kFirstOfferedOrderId);
  EXPECT_EQ(second, first + 1);

  // The offer exists, yet a driver off duty is shown nothing of it.
  EXPECT_TRUE(poll(kZhao)["orders"].list().empty()) << "off duty";
  goOnDuty(kZhao);
  const Value offered = poll(kZhao);
  EXPECT_THAT(idsOf(offered["orders"]), ElementsAre(first, second));
  EXPECT_TRUE(offered["your_orders"].list().empty());
  const Value& order = offered["orders"].at(1);
  EXPECT_EQ(order["remark"], Value("一台冰箱"));
  // The tip is sent as the integer 10 and comes back as the amount 10.0.
  EXPECT_EQ(order["other_fee"], Value(10.0));
  EXPECT_EQ(order["status"], Value(1));
  EXPECT_EQ(order["owner"]["name"], Value("张先生"));
  EXPECT_TRUE(platform::DateFormat::parse(order["order_start_time"].text(), DemoData::kTimePattern))
      << "started now, in the form the application reads";
}

TEST_F(ListeningRoutesTest, AnOrderOfferedHasOneStopWithItsReceiver) {
  offer({{"destination_address", "上海南站"}});
  goOnDuty(kZhao);
  const Value order = poll(kZhao)["orders"].at(0);
  ASSERT_EQ(order["batch_orders"].count(), 1U);
  const Value& stop = order["batch_orders"].at(0);
  EXPECT_EQ(stop["starting_address"], Value("上海市黄浦区人民广场"));
  EXPECT_EQ(stop["destination_address"], Value("上海南站")) << "the order's own destination";
  EXPECT_EQ(stop["receiver_name"], Value("周先生"));
  EXPECT_EQ(stop["status"], Value(0));
  EXPECT_EQ(order["owner_confirmed"], Value(0));
}

// The default offer is 17.2 km with a tip of 5: for car type 7 that is 14 + 14.2 × 2.5 = 49.5,
// plus 5 makes 54.5.
TEST_F(ListeningRoutesTest, AnOfferedOrderIsPricedForItsWayAndTip) {
  const std::int64_t longer = offer({{"estimate_distance", "25"}, {"other_fee", 10}});
  const std::int64_t passenger = offer({{"type", 7}});
  // A distance that is no number and a negative tip are each refused with 400 and put no order on
  // offer.
  answered(data_, "/standin/offer-order", {{"estimate_distance", "far"}}, 400);
  answered(data_, "/standin/offer-order", {{"other_fee", -1}}, 400);
  goOnDuty(kZhao);
  const Value offered = poll(kZhao)["orders"];
  ASSERT_EQ(offered.count(), 2U) << "a way or a tip that is no figure offers nothing";
  EXPECT_EQ(offered.at(0)["id"], Value(longer));
  // Type 1 at 25 km: 30 for the first 5 km, 20 × 3 = 60 for the rest, plus the tip of 10.
  EXPECT_EQ(offered.at(0)["total_cost"], Value(100.0)) << "30 + 20 km at 3, and the tip";
  EXPECT_EQ(offered.at(0)["estimate_bill"]["total"], Value(100.0));
  EXPECT_EQ(offered.at(1)["id"], Value(passenger));
  EXPECT_EQ(offered.at(1)["total_cost"], Value(54.5)) << "14 + 14.2 km at 2.5, and the tip";
}

TEST_F(ListeningRoutesTest, AnOrderOfferedWithThreeStopsAwaitsItsOwnersConfirmation) {
  const std::int64_t plain = offer();
  const std::int64_t threeStops = offer({{"three_stops", true}});
  goOnDuty(kZhao);
  const Value offered = poll(kZhao)["orders"];
  // The plain offer keeps the default price: 30 + 12.2 × 3 = 66.6, plus the tip of 5.
  EXPECT_EQ(offered.at(0)["total_cost"], Value(71.6));
  const Value& order = offered.at(1);
  ASSERT_EQ(order["id"], Value(threeStops)) << plain;
  ASSERT_EQ(order["batch_orders"].list().size(), 3U);
  EXPECT_EQ(order["batch_orders"].at(2)["receiver_name"], Value("周先生"));
  EXPECT_EQ(order["batch_orders"].at(2)["order_id"], Value(threeStops));
  EXPECT_EQ(order["owner_confirmed"], Value(0));
  EXPECT_EQ(order["owner"]["name"], Value("张先生")) << "still the offered order's owner";
  // Less the tip of 5, the 82.5 left is the type 1 price of 22.5 km.
  EXPECT_EQ(order["total_cost"], Value(87.5)) << "priced for the longer way by its stops";
}

TEST_F(ListeningRoutesTest, YourOrdersNamesTheDriversOpenOrders) {
  EXPECT_THAT(poll(kWang)["your_orders"].list(), ElementsAre(Value(101)))
      << "order 101 is under way, order 100 finished";
}

// Both drivers are on duty, so the order is open to each of them when the grabs begin.
TEST_F(ListeningRoutesTest, TheFirstDriverToGrabAnOrderWinsIt) {
  const std::int64_t order = offer();
  goOnDuty(kZhao);
  goOnDuty(kLi);

  EXPECT_EQ(grab(kZhao, order)["success"], Value(1));
  // A grab of an order that is already taken fails with kWrongOrderState, even for the driver who
  // holds it, while an unknown id fails with kNoSuchOrder.
  EXPECT_EQ(grab(kLi, order)["error_code"], Value(kWrongOrderState));
  EXPECT_EQ(grab(kZhao, order)["error_code"], Value(kWrongOrderState))
      << "a second grab wins nothing";
  EXPECT_EQ(grab(kZhao, 999)["error_code"], Value(kNoSuchOrder));

  EXPECT_TRUE(poll(kLi)["orders"].list().empty()) << "no longer on offer";
  const Value winner = poll(kZhao);
  EXPECT_TRUE(winner["orders"].list().empty());
  // The won order leaves the offers of every driver and becomes one of the winner's own orders.
  EXPECT_THAT(winner["your_orders"].list(), ElementsAre(Value(order)));
  const Value detail =
      answered(data_, "/walker/order-detail", signedInAs(kZhao, {{"order_id", order}}));
  // Status 2 after the grab, where an order on offer shows status 1.
  EXPECT_EQ(detail["data"]["order"]["status"], Value(2));
  EXPECT_EQ(detail["data"]["order"]["walker"]["id"], Value(kZhao));
  EXPECT_FALSE(detail["data"]["order"]["walker_accepted_at"].text().empty());
}

TEST_F(ListeningRoutesTest, TheDataSetHasADriverNotApprovedYet) {
  // The unapproved driver can still log in; he is shown as not approved and has no orders.
  const Value login =
      answered(data_, "/walker/login", {{"phone", "13200000000"}, {"password", "123456"}});
  EXPECT_EQ(login["data"]["walker"]["is_approved"], Value(0));
  EXPECT_TRUE(login["data"]["orders"].list().empty());
}

}  // namespace
}  // namespace standin
