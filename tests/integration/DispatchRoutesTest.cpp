// The stand-in server's order detail, reference data and location report, as the application
// and a device scenario ask for them.
#include <gtest/gtest.h>
#include <httplib.h>

#include <set>
#include <string>

#include "tests/integration/AnsweredReply.h"
#include "tools/standin-server/DemoData.h"
#include "tools/standin-server/OrderRoutes.h"
#include "tools/standin-server/ReferenceRoutes.h"
#include "tools/standin-server/ReportRoutes.h"
#include "tools/standin-server/StandinServer.h"

namespace standin {
namespace {

using platform::Dictionary;
using platform::Value;

// Id of the extra order. The OfferedToAll case asks for it as driver 2 and expects it answered
// with no walker dictionary, which is how an order offered to every driver reads here.
constexpr std::int64_t kOfferedOrder = 300;

// The demo state with one more order, still offered to every driver.
DispatchState stateWithAnOfferedOrder() {
  DispatchState state = DemoData::initialState();
  // Appended to a fresh copy of the demo state, so each fixture gets its own extra order and no
  // test sees changes made by another.
  state.orders.push_back(DemoData::freightOrder(kOfferedOrder, 1, "2015-06-01 11:00:00"));
  return state;
}

// The parsed answer of `path` from `routes` on `state`.
Value routeAnswer(const Routes& routes, DispatchState& state, std::string_view path,
                  const Dictionary& form) {
  // A path with no route gives an absent Value instead of throwing, so a missing route shows up as
  // failed field checks rather than a crash.
  const auto route = routes.find(path);
  if (route == routes.end()) return Value();
  // The handler gets the state by reference, so whatever the route changes stays in the fixture's
  // state. A body that is not JSON also ends as an absent Value.
  return platform::Json::parse(route->second(state, form).body).value_or(Value());
}

// One order-detail request and its expected outcome. withWalker is only read when errorCode is 0.
struct DetailCase {
  const char* name;
  Dictionary form;
  int errorCode;  // 0: the order is answered
  bool withWalker = false;
};

// gtest builds a new fixture for each case, so every case starts from the demo state plus the
// offered order.
class OrderDetailTest : public ::testing::TestWithParam<DetailCase> {
 protected:
  // Routes are added in the constructor, so they are in place before the test body looks one up.
  OrderDetailTest() { addOrderRoutes(routes_); }
  Routes routes_;
  DispatchState state_ = stateWithAnOfferedOrder();
};

TEST_P(OrderDetailTest, AnswersADriverHisOwnOrdersAndThoseOfferedToAll) {
  const Value reply = routeAnswer(routes_, state_, "/walker/order-detail", GetParam().form);
  // On a refusal the reply must say success 0, carry the expected code and have no data at all.
  // The test then stops.
  if (GetParam().errorCode != 0) {
    EXPECT_EQ(reply["success"], Value(0));
    EXPECT_EQ(reply["error_code"], Value(GetParam().errorCode));
    EXPECT_TRUE(reply["data"].isAbsent());
    return;
  }
  ASSERT_EQ(reply["success"], Value(1));
  const Value& order = reply["data"]["order"];
  // HisFinishedOrder sends the id as the text "100", so both sides are compared through
  // integerValue.
  EXPECT_EQ(order["id"].integerValue(), GetParam().form["order_id"].integerValue());
  EXPECT_EQ(order["walker"].isDictionary(), GetParam().withWalker);
  if (GetParam().withWalker) {
    // The embedded walker must be the order's own driver, matching the order's walker_id field.
    EXPECT_EQ(order["walker"]["id"], order["walker_id"]);
    EXPECT_TRUE(order["walker"]["token"].isAbsent()) << "a driver's token stays his";
  }
}

// The two refusal codes split the cases. Asking for another driver's order gets kNoSuchOrder, the
// same code as an unknown or missing id. A bad token, or no driver at all, gets kLoginExpired even
// for the order offered to everyone.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrderDetailTest,
    ::testing::Values(
        DetailCase{"HisOrderUnderWay", signedInAs(1, {{"order_id", 101}}), 0, true},
        DetailCase{"HisFinishedOrder", signedInAs(1, {{"order_id", "100"}}), 0, true},
        DetailCase{"OfferedToAll", signedInAs(2, {{"order_id", kOfferedOrder}}), 0, false},
        DetailCase{"AnotherDriversOrder", signedInAs(2, {{"order_id", 101}}), kNoSuchOrder},
        DetailCase{"UnknownOrder", signedInAs(1, {{"order_id", 999}}), kNoSuchOrder},
        DetailCase{"NoOrderId", signedInAs(1), kNoSuchOrder},
        DetailCase{
            "WrongToken", {{"walker_id", 1}, {"token", "x"}, {"order_id", 101}}, kLoginExpired},
        DetailCase{"NoDriver", {{"order_id", kOfferedOrder}}, kLoginExpired}),
    [](const ::testing::TestParamInfo<DetailCase>& tested) {
      // The case name becomes the test name suffix, so it must stay a plain identifier without
      // spaces or dashes.
      return std::string(tested.param.name);
    });

TEST(ReferenceRoutesTest, CitiesComeWithoutADriverAndEachHasItsPinyin) {
  DispatchData data;
  // Only a version is sent and no walker_id or token: the city list must answer without sign-in.
  const Value reply = answered(data, "/walker/locale-list", {{"version", "1.0.0"}});
  ASSERT_EQ(reply["success"], Value(1));
  const Value& cities = reply["data"]["locales"];
  // At least 12 cities. Each one is then checked for non-empty pinyin, abbreviation and province.
  ASSERT_GE(cities.count(), 12U);
  std::set<std::int64_t> ids;
  for (const Value& city : cities.list()) {
    ids.insert(city["id"].integerValue());
    EXPECT_FALSE(city["city_pinyin"].text().empty());
    EXPECT_FALSE(city["city_pinyin_abbr"].text().empty());
    EXPECT_FALSE(city["province"].text().empty());
  }
  // If any id appeared twice, the set would end up smaller than the list.
  EXPECT_EQ(ids.size(), cities.count()) << "ids are unique";
  // walkerRecord is built only to read the locale_id the demo drivers carry. Its other arguments
  // do not matter here.
  EXPECT_TRUE(ids.contains(DemoData::walkerRecord(1, "", "")["locale_id"].integerValue()))
      << "the demo drivers' city is listed";
  // The check depends on order: only the first listed city's name is compared.
  EXPECT_EQ(cities.at(0)["city"], Value("上海市")) << "named as the geocoder names it";
}

TEST(ReferenceRoutesTest, CarTypesComeForASignedInDriverAndHoldHisTypeAndThePassengerCar) {
  DispatchData data;
  // Unlike the city list, this route needs a signed-in driver. The refusal at the end shows that.
  const Value reply = answered(data, "/walker/walker-types", signedInAs(2));
  ASSERT_EQ(reply["success"], Value(1));
  std::set<std::int64_t> ids;
  for (const Value& type : reply["data"]["walker_types"].list()) {
    ids.insert(type["id"].integerValue());
    EXPECT_FALSE(type["name"].text().empty());
    EXPECT_GT(type["base_price"].doubleValue(), 0);
  }
  // The list must include the reporting driver's own type, read from his demo record, besides type
  // 7.
  EXPECT_TRUE(ids.contains(DemoData::walkerRecord(2, "", "")["type"].integerValue()));
  EXPECT_TRUE(ids.contains(7));
  EXPECT_GE(ids.size(), 4U);

  // walker_id without a token counts as not signed in.
  EXPECT_EQ(answered(data, "/walker/walker-types", {{"walker_id", 2}})["error_code"],
            Value(kLoginExpired));
}

class ReportRoutesTest : public ::testing::Test {
 protected:
  ReportRoutesTest() { addReportRoutes(routes_); }

  // The form is taken by value, so callers can pass a temporary built by signedInAs.
  Value report(Dictionary form) { return routeAnswer(routes_, state_, "/walker/report", form); }
  // The status and body of the check.
  std::pair<int, Value> expectReport(const Dictionary& form) {
    // Called directly rather than through routeAnswer, because routeAnswer drops the HTTP status.
    // at() throws if the check route was never registered.
    const ScriptedReply reply = routes_.at("/standin/expect-report")(state_, form);
    // A body that does not parse still yields the status, with an absent Value as the body.
    return {reply.status, platform::Json::parse(reply.body).value_or(Value())};
  }

  Routes routes_;
  DispatchState state_ = DemoData::initialState();
};

TEST_F(ReportRoutesTest, RecordsTheDriversLastPositionAndOpenOrder) {
  // As the application sends it: single-precision degrees and the open order, as texts.
  ASSERT_EQ(report(signedInAs(1, {{"longitude", "121.4737"},
                                  {"latitude", "31.2304"},
                                  {"time", "0"},
                                  {"order_id", "101"}}))["success"],
            Value(1));
  // The second report replaces the first. Its empty order_id is stored as empty text, not removed.
  ASSERT_EQ(report(signedInAs(1, {{"longitude", "121.3203"},
                                  {"latitude", "31.1942"},
                                  {"time", "0"},
                                  {"order_id", ""}}))["success"],
            Value(1));

  // lastReports is keyed by driver id. at() throws if driver 1 has no entry.
  const Dictionary& last = state_.lastReports.at(1);
  EXPECT_DOUBLE_EQ(last["latitude"].doubleValue(), 31.1942);
  EXPECT_DOUBLE_EQ(last["longitude"].doubleValue(), 121.3203);
  EXPECT_EQ(last["order_id"], Value(""));
  // The report also updates the latitude in the driver's own record, not only the report table.
  EXPECT_DOUBLE_EQ(state_.driverWithId(1)->walker["latitude"].doubleValue(), 31.1942);
  // Only the reporting driver gets an entry.
  EXPECT_FALSE(state_.lastReports.contains(2));
}

TEST_F(ReportRoutesTest, RefusesAStrangerAndAPositionThatIsNoNumber) {
  // A wrong token is refused even though the position values are proper numbers.
  EXPECT_EQ(
      report(
          {{"walker_id", 1}, {"token", "x"}, {"latitude", 31}, {"longitude", 121}})["error_code"],
      Value(kLoginExpired));
  // A longitude that is not a number and a missing longitude both give kBadPosition.
  EXPECT_EQ(report(signedInAs(1, {{"latitude", "31.2"}, {"longitude", "east"}}))["error_code"],
            Value(kBadPosition));
  EXPECT_EQ(report(signedInAs(1, {{"latitude", "31.2"}}))["error_code"], Value(kBadPosition));
  // No refused report leaves a trace in the state.
  EXPECT_TRUE(state_.lastReports.empty());
}

struct CheckCase {
  const char* name;
  Dictionary form;
  int status;
};

// Mixing in WithParamInterface gives each case the report fixture's routes and fresh demo state.
class ExpectReportTest : public ReportRoutesTest,
                         public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ExpectReportTest, AnswersWhetherTheLastReportMatches) {
  // Each case first stores one report for driver 1 at 31.2304, 121.4737 with order 101. It has no
  // time field and its reply is not checked.
  report(signedInAs(1, {{"longitude", "121.4737"}, {"latitude", "31.2304"}, {"order_id", "101"}}));
  const auto [status, body] = expectReport(GetParam().form);
  EXPECT_EQ(status, GetParam().status);
  // A 200 echoes the stored order id as text and a 409 carries an error text. For a 400 only the
  // status is checked.
  if (status == 200) {
    EXPECT_EQ(body["data"]["order_id"], Value("101"));
  } else if (status == 409) {
    EXPECT_TRUE(body["error"].isText());
  }
}

// With only walker_id, any stored report passes. Without "within", the default margin accepts the
// point about 500 m away. With "within" at 100 the same point fails, and so does the point across
// town. An empty expected order fails against the stored 101. Driver 2 has no report, and with no
// walker_id the check answers 400.
INSTANTIATE_TEST_SUITE_P(
    Checks, ExpectReportTest,
    ::testing::Values(
        CheckCase{"AnyReport", {{"walker_id", "1"}}, 200},
        // 31.2284, 121.4782 is about 500 m off, as a GCJ-02 report is from its WGS-84 fix.
        CheckCase{"NearEnough",
                  {{"walker_id", "1"}, {"latitude", "31.2284"}, {"longitude", "121.4782"}},
                  200},
        CheckCase{"TooFarForTheGivenMargin",
                  {{"walker_id", "1"},
                   {"latitude", "31.2284"},
                   {"longitude", "121.4782"},
                   {"within", "100"}},
                  409},
        CheckCase{"AtTheOtherEndOfTown",
                  {{"walker_id", "1"}, {"latitude", "31.1942"}, {"longitude", "121.3203"}},
                  409},
        CheckCase{"SameOrder", {{"walker_id", "1"}, {"order_id", "101"}}, 200},
        CheckCase{"NoOpenOrderExpected", {{"walker_id", "1"}, {"order_id", ""}}, 409},
        CheckCase{"DriverWithoutReport", {{"walker_id", "2"}}, 409},
        CheckCase{"NoDriverNamed", {}, 400}),
    [](const ::testing::TestParamInfo<CheckCase>& tested) {
      // Same naming rule as above: case names are already valid identifiers.
      return std::string(tested.param.name);
    });

// Runs the same check over real HTTP, with the server on its own port, to show the report and the
// check share one state.
TEST(DispatchRoutesTest, AReportThroughTheServerIsWhatTheCheckSees) {
  StandinServer server;
  httplib::Client client("127.0.0.1", server.port());
  const auto post = [&client](const char* path, const char* form) {
    const auto reply = client.Post(path, form, "application/x-www-form-urlencoded");
    // -1 stands for no reply at all, such as a refused connection, so it can never equal a real
    // status.
    return reply ? reply->status : -1;
  };
  // Before any report, the check for driver 1 fails with 409.
  EXPECT_EQ(post("/standin/expect-report", "walker_id=1"), 409);
  EXPECT_EQ(post("/walker/report",
                 "walker_id=1&token=standin-token-1&longitude=121.4737&latitude=31.2304&time=0&"
                 "order_id=101&version=1.0.0"),
            200);
  // The exact reported coordinates match. The empty order_id then fails against the reported 101.
  EXPECT_EQ(post("/standin/expect-report", "walker_id=1&latitude=31.2304&longitude=121.4737"), 200);
  EXPECT_EQ(post("/standin/expect-report", "walker_id=1&order_id="), 409);
}

}  // namespace
}  // namespace standin
