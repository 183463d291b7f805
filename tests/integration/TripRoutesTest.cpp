// The stand-in server's side of a passenger-style trip, of rating the owner and of completing a
// reward order.
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormat.h"
#include "tests/integration/AnsweredReply.h"
#include "tools/standin-server/DispatchData.h"
#include "tools/standin-server/DriverStep.h"
#include "tools/standin-server/OrderRoutes.h"
#include "tools/standin-server/PassengerTripRoutes.h"
#include "tools/standin-server/RatingRoutes.h"
#include "tools/standin-server/RewardRoutes.h"

namespace standin {
namespace {

using platform::Dictionary;
using platform::Value;

// Ids of seeded drivers and the one order each has, as pairs; the tests reach the seed only
// through these names.
constexpr std::int64_t kPassengerDriver = 16;
constexpr std::int64_t kPassengerOrder = 161;
constexpr std::int64_t kAwardDriver = 17;
constexpr std::int64_t kAwardOrder = 171;
constexpr std::int64_t kNoAwardDriver = 18;
constexpr std::int64_t kNoAwardOrder = 181;

// The passenger driver's step on his order at the position.
Dictionary passengerStep(double latitude, double longitude) {
  // signedInAs adds the driver's sign-in to the step's fields. std::to_string prints a double with
  // six decimals, so 31.2304 is sent as 31.230400.
  return signedInAs(kPassengerDriver, {{"order_id", std::to_string(kPassengerOrder)},
                                       {"latitude", std::to_string(latitude)},
                                       {"longitude", std::to_string(longitude)},
                                       {"location", "人民广场"}});
}

class TripRoutesTest : public ::testing::Test {
 protected:
  // Reads the order back from /walker/order-detail on every call, so each check sees the server's
  // state after the step just taken rather than a copy held by the test.
  Value orderNow(std::int64_t walkerId, std::int64_t orderId) {
    return answered(data_, "/walker/order-detail",
                    signedInAs(walkerId, {{"order_id", std::to_string(orderId)}}))["data"]["order"];
  }

  // Google Test builds a new fixture for each test, so each test starts from freshly seeded
  // dispatch data. That is why the award order is still at status 4 in the last test although
  // another test completes it.
  DispatchData data_;
};

TEST_F(TripRoutesTest, ThePassengerDriverLogsInAsCarType7WithHisOrderAcceptedFiveMinutesAgo) {
  const Value reply =
      answered(data_, "/walker/login", {{"phone", "13716000000"}, {"password", "123456"}});
  ASSERT_EQ(reply["success"], Value(1));
  EXPECT_EQ(reply["data"]["walker"]["type"], Value(7));
  const Value& order = reply["data"]["orders"].at(0);
  EXPECT_EQ(order["id"], Value(kPassengerOrder));
  // Status 3 is the state every refused step in StepRefusalTest must leave in place.
  EXPECT_EQ(order["status"], Value(3));
  // The accepted time is text in this format. EXPECT_NEAR with 300 and 60 passes for any age from
  // 240 to 360 seconds.
  const auto accepted =
      platform::DateFormat::parse(order["walker_accepted_at"].text(), "yyyy-MM-dd HH:mm:ss");
  ASSERT_TRUE(accepted.has_value());
  EXPECT_NEAR(platform::SystemClock().now() - *accepted, 300, 60);
}

// Walks the order through each status the routes set: arrival moves 3 to 4 and stamps
// walker_arrived_at, start moves 4 to 5, completion moves 5 to 6 and bills, and the owner's rating
// moves 6 to 8.
TEST_F(TripRoutesTest, APassengerTripRunsFromTheArrivalToTheRatingOfTheOwner) {
  ASSERT_EQ(answered(data_, "/walker/walker-arrived", passengerStep(31.2304, 121.4737))["success"],
            Value(1));
  EXPECT_EQ(orderNow(kPassengerDriver, kPassengerOrder)["status"], Value(4));
  EXPECT_TRUE(orderNow(kPassengerDriver, kPassengerOrder)["walker_arrived_at"].isText());

  ASSERT_EQ(answered(data_, "/walker/walker-started", passengerStep(31.2304, 121.4737))["success"],
            Value(1));
  EXPECT_EQ(orderNow(kPassengerDriver, kPassengerOrder)["status"], Value(5));

  // 0.045 degrees of latitude north: about 5.0 km.
  const Value detail = answered(data_, "/taxi/running-detail",
                                {{"order_id", std::to_string(kPassengerOrder)},
                                 {"latitude", "31.2754"},
                                 {"longitude", "121.4737"}})["data"];
  EXPECT_EQ(detail["distance"], Value(5.0));
  // The passenger car's published rates: 14 for the first 3 km, 2.5 a km after them.
  EXPECT_EQ(detail["distance_cost"], Value(19.0));
  // running_time is compared as text, unlike the numeric figures around it.
  EXPECT_EQ(detail["running_time"], Value("0.0"));

  // Completed at the same point the running figures were asked for, so the bill's distance matches
  // them.
  const Value completed =
      answered(data_, "/walker/taxi-completed", passengerStep(31.2754, 121.4737))["data"];
  EXPECT_EQ(completed["order"]["status"], Value(6));
  const Value& bill = completed["bill"];
  EXPECT_EQ(bill["distance"], Value(5.0));
  EXPECT_EQ(bill["base_price"], Value(14.0)) << "the passenger car's, as the history shows it";
  EXPECT_EQ(bill["distance_cost"], Value(19.0));
  EXPECT_EQ(bill["time_cost"], Value(0.0)) << "no whole minute driven";
  EXPECT_EQ(bill["other_fee"], Value(5.0));
  // The total adds distance_cost, time_cost and other_fee, 19 + 0 + 5 = 24; base_price is shown
  // but not added a second time.
  EXPECT_EQ(bill["total"], Value(24.0));
  // The bill is kept on the order as well as returned, and both must agree field for field.
  EXPECT_EQ(completed["order"]["bill"], bill);

  // An empty comment is accepted with the rating.
  ASSERT_EQ(answered(data_, "/walker/set-owner-rating",
                     signedInAs(kPassengerDriver, {{"order_id", std::to_string(kPassengerOrder)},
                                                   {"rating", "4"},
                                                   {"comment", ""}}))["success"],
            Value(1));
  const Value rated = orderNow(kPassengerDriver, kPassengerOrder);
  // The score is stored on the order as a number, though it was sent as the text "4".
  EXPECT_EQ(rated["status"], Value(8));
  EXPECT_EQ(rated["owner_rating"], Value(4));
}

TEST_F(TripRoutesTest, RunningFiguresAreZeroBeforeTheStartAndUnknownOrdersAreRefused) {
  // Sent without any sign-in fields, only order_id. Before the start every figure is zero.
  const Value before = answered(data_, "/taxi/running-detail",
                                {{"order_id", std::to_string(kPassengerOrder)}})["data"];
  EXPECT_EQ(before["distance"], Value(0.0));
  EXPECT_EQ(before["distance_cost"], Value(0.0));
  EXPECT_EQ(before["running_time"], Value("0.0"));
  // An unknown order id gets kNoSuchOrder.
  EXPECT_EQ(answered(data_, "/taxi/running-detail", {{"order_id", "999"}})["error_code"],
            Value(kNoSuchOrder));
}

// One refused request: a name for the test listing, the route, the whole form including any
// sign-in, and the error_code expected.
struct RefusalCase {
  const char* name;
  const char* path;
  Dictionary form;
  int code;
};

class StepRefusalTest : public TripRoutesTest, public ::testing::WithParamInterface<RefusalCase> {};

// Every refusal must also leave the order at status 3, so a refused step changes nothing on the
// server.
TEST_P(StepRefusalTest, RefusesAStepOutOfTurnOrOfSomebodyElse) {
  const Value reply = answered(data_, GetParam().path, GetParam().form);
  EXPECT_EQ(reply["success"], Value(0));
  EXPECT_EQ(reply["error_code"], Value(GetParam().code));
  EXPECT_EQ(orderNow(kPassengerDriver, kPassengerOrder)["status"], Value(3));
}

const Dictionary kOnHisOrder{{"order_id", std::to_string(kPassengerOrder)}};

// Steps out of turn get kWrongOrderState. Driver 1 acting on driver 16's order gets kNoSuchOrder,
// as if it did not exist, and a token not issued to driver 16 gets kLoginExpired.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepRefusalTest,
    ::testing::Values(
        RefusalCase{"StartBeforeArrival", "/walker/walker-started",
                    signedInAs(kPassengerDriver, kOnHisOrder), kWrongOrderState},
        RefusalCase{"CompletionBeforeStart", "/walker/taxi-completed",
                    signedInAs(kPassengerDriver, kOnHisOrder), kWrongOrderState},
        RefusalCase{"RatingBeforeTheEnd", "/walker/set-owner-rating",
                    signedInAs(kPassengerDriver, {{"order_id", "161"}, {"rating", "3"}}),
                    kWrongOrderState},
        RefusalCase{"AnotherDriversOrder", "/walker/walker-arrived", signedInAs(1, kOnHisOrder),
                    kNoSuchOrder},
        RefusalCase{"WrongToken", "/walker/walker-arrived",
                    Dictionary{{"walker_id", "16"}, {"token", "guess"}, {"order_id", "161"}},
                    kLoginExpired}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Builds a bare state and only the rating routes, and calls the route directly instead of going
// through data_. The order can then sit at status 7, and the refusal seen is kBadRating rather
// than kWrongOrderState.
TEST_F(TripRoutesTest, ARatingOutsideOneToFiveIsRefused) {
  DispatchState state;
  state.drivers.push_back({.walker = {{"id", 5}, {"token", tokenFor(5)}}});
  state.orders.push_back({{"id", 50}, {"walker_id", 5}, {"status", 7}});
  Routes routes;
  addRatingRoutes(routes);
  // 0 and 6 lie just outside 1 to 5, and the third value is not a number at all.
  for (const char* rating : {"0", "6", "很好"}) {
    const ScriptedReply reply = routes.at("/walker/set-owner-rating")(
        state, signedInAs(5, {{"order_id", "50"}, {"rating", rating}}));
    // The raw reply body is searched for the error code's digits.
    EXPECT_NE(reply.body.find(std::to_string(kBadRating)), std::string::npos) << rating;
  }
  // After all three refusals the order is still at status 7.
  EXPECT_EQ(state.orders[0]["status"], Value(7));
}

TEST_F(TripRoutesTest, ARewardOrderIsCompletedAndItsAwardPaid) {
  const Value reply = answered(data_, "/walker/walk-completed",
                               signedInAs(kAwardDriver, {{"order_id", std::to_string(kAwardOrder)},
                                                         {"location", "人民广场"},
                                                         {"latitude", "0"},
                                                         {"longitude", "0"}}));
  ASSERT_EQ(reply["success"], Value(1));
  // The award of 12.5 is the whole bill; the reward order ends at status 7, not 6, and the
  // driver's balance is expected at 141.0.
  EXPECT_EQ(reply["data"]["bill"]["total"], Value(12.5));
  EXPECT_EQ(reply["data"]["order"]["status"], Value(7));
  EXPECT_DOUBLE_EQ(data_.driverWithPhone("13717000000")->walker["balance"].doubleValue(), 141.0);
  // The award is the order's one price: its history shows it whole, no figure below zero.
  const Value history =
      answered(data_, "//walker/history", signedInAs(kAwardDriver, {}))["data"]["orders"];
  // The award driver's history holds just this completed reward order.
  ASSERT_EQ(history.count(), 1U);
  EXPECT_EQ(history.at(0)["total_cost"], Value(12.5));
  const Value& bill = history.at(0)["bill"];
  EXPECT_EQ(bill["base_price"], Value(12.5));
  EXPECT_EQ(bill["other_fee"], Value(0));
  EXPECT_EQ(bill["total"], Value(12.5));

  // The no-award order is completed with no position fields at all and still reaches status 7. Its
  // driver's balance is expected at 128.5.
  const Value unpaid =
      answered(data_, "/walker/walk-completed",
               signedInAs(kNoAwardDriver, {{"order_id", std::to_string(kNoAwardOrder)}}));
  EXPECT_EQ(unpaid["data"]["order"]["status"], Value(7));
  EXPECT_DOUBLE_EQ(data_.driverWithPhone("13718000000")->walker["balance"].doubleValue(), 128.5);
}

// A walk-completed route is registered before addRewardRoutes. The order_type 1 order is answered
// by that earlier route, which is seen by its "freight" text. The order_type 10 order is completed
// by the reward route, moving from status 4 to 7.
TEST_F(TripRoutesTest, OtherOrdersAreCompletedByTheRouteRegisteredBefore) {
  Routes routes;
  routes.emplace("/walker/walk-completed",
                 [](DispatchState&, const Dictionary&) { return success(Value("freight")); });
  addRewardRoutes(routes);
  DispatchState state;
  state.drivers.push_back({.walker = {{"id", 5}, {"token", tokenFor(5)}}});
  state.orders.push_back({{"id", 50}, {"walker_id", 5}, {"status", 5}, {"order_type", 1}});
  state.orders.push_back({{"id", 51}, {"walker_id", 5}, {"status", 4}, {"order_type", 10}});
  const Route& complete = routes.at("/walker/walk-completed");

  EXPECT_NE(complete(state, signedInAs(5, {{"order_id", "50"}})).body.find("freight"),
            std::string::npos);
  complete(state, signedInAs(5, {{"order_id", "51"}}));
  EXPECT_EQ(state.orders[1]["status"], Value(7));
}

TEST_F(TripRoutesTest, AScenarioChecksAnOrdersFieldsAsText) {
  // Fields are compared as text: status sent as the number 4 and award_price sent as "12.5" both
  // match. The reply carries the order's id.
  EXPECT_EQ(
      answered(data_, "/standin/expect-order",
               {{"order_id", kAwardOrder}, {"status", 4}, {"award_price", "12.5"}})["data"]["id"],
      Value(kAwardOrder));
  // A mismatch is answered with 409 and an error that quotes the stored value.
  EXPECT_EQ(answered(data_, "/standin/expect-order", {{"order_id", kAwardOrder}, {"status", 7}},
                     409)["error"],
            Value("status is \"4\""));
  // An unknown order gets 404, and a form without order_id gets 400.
  answered(data_, "/standin/expect-order", {{"order_id", 999}}, 404);
  answered(data_, "/standin/expect-order", {{"status", 4}}, 400);
}

}  // namespace
}  // namespace standin
