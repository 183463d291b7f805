/*
 * Checks the network facades for orders, trips, the wallet and the remaining calls against a fake
 * transport that AFNHelper posts through, with a logged-in driver that the fixture stores in user
 * defaults. Each facade method appears once in a table of cases, which gives its call, its path,
 * the form fields it must send in order and the members of a reply's "data" it must hand on. Table
 * tests replay every case for sending, success, refusal and transport failure. Closures only
 * record into a Received, which turns each typed result into a comparable Value through the
 * asValue overloads, and replies reach the closures only when the fixture's main loop runs.
 * Further suites cover the no-reply closure, missing form values, replies without a "data" record,
 * calls that need no session, the withdrawal's end closure and the rating's loading overlay.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/model/Announcement.h"
#include "app/model/Bill.h"
#include "app/model/Locales.h"
#include "app/model/Order.h"
#include "app/model/WalkerType.h"
#include "app/net/AFNHelper.h"
#include "app/net/LoadingViewHost.h"
#include "app/net/MyWalletAPI.h"
#include "app/net/OrderListeningAPI.h"
#include "app/net/OrderProgressAPI.h"
#include "app/net/OtherAPI.h"
#include "app/net/ReplyError.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/FakeTransport.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "tests/support/MainLoopFixture.h"

namespace {

using platform::Dictionary;
using platform::FakeTransport;
using platform::List;
using platform::TransportError;
using platform::UserDefaults;
using platform::Value;

using Fields = std::vector<std::pair<std::string, std::string>>;

// Every form that carries an order id is expected to send it as the text "1001".
constexpr int kOrderId = 1001;
// Enough digits that single and double precision write different texts.
constexpr Coordinate kPoint{31.23041234567, 121.47371234567};
// The text of the NoData error, which the expected refusals and withdrawal events compare against:
// a refusal without a code, a reply that is not a record and a form that lacks a value all report
// it.
const std::string kNoData = "暂无数据";

// A typed result as a value the table can check: absent for nothing, else the list of what it
// carries, one entry per member in the order the facade names them.
template <typename T>
Value asValue(const std::shared_ptr<T>& entity) {
  // A null pointer still gives a one-entry list holding an absent Value, so a one-entity case
  // always sees count 1, and entity<T> then fails its own check rather than the count.
  return List{entity ? Value(entity) : Value()};
}
template <typename T>
Value asValue(const std::vector<std::shared_ptr<T>>& entities) {
  // Each entity is appended as an object Value, in the order the facade returned them.
  List list;
  for (const auto& entity : entities) list.emplace_back(entity);
  // Wrapped once more so the whole vector is one member: for two orders the result is
  // List{List{o1, o2}}, and the entities() check reads its count of 2 from result.at(0).
  return List{Value(std::move(list))};
}
// Holds only the flag, which is matched against the "is_active" value the case sends (1 or 0).
Value asValue(const DutyState& state) {
  return List{state.is_active};
}
Value asValue(const AvailableOrders& orders) {
  // at(0) unwraps the one-member list that the vector overload builds, so the own orders and the
  // offered orders become two members, in the order of the case's "your_orders" and "orders".
  return List{orders.own, asValue(orders.offered).at(0)};
}
Value asValue(const BillAndOrder& completed) {
  // Each pointer is unwrapped the same way: the bill first, then the order, matching the case's
  // two entity members.
  return List{asValue(completed.bill).at(0), asValue(completed.order).at(0)};
}
// The record is one member as a whole; inRecord then checks that it still holds both the named
// member and the reply's "ok" flag.
Value asValue(const Dictionary& record) {
  return List{record};
}
Value asValue(const RouteTrack& track) {
  return List{track.locations};
}
Value asValue(const WalletPayments& wallet) {
  // Two members, the payment list and then the balance, in the order the case lists them.
  return List{wallet.payments, wallet.balance};
}
Value asValue(const AlipayTransfers& transfers) {
  return List{transfers.trans};
}
Value asValue(const WalkerHistory& history) {
  return List{history.orders};
}

// A refusal as an error closure received it: the sorted error and, for the withdrawal, the
// server's explanation.
struct Refusal {
  // The sorted error; its text is the code as text (for example "4004") or kNoData.
  ReplyError error;
  // Absent for every closure except withdrawError, which copies the server's error_message here.
  Value explanation;
  // Defaulted equality lets EXPECT_EQ compare whole vectors of refusals.
  bool operator==(const Refusal&) const = default;
};

// Lets gtest print a refusal in a failure message, with the kind shown as its integer value.
void PrintTo(const Refusal& refusal, std::ostream* os) {
  *os << refusal.error.text << " kind " << static_cast<int>(refusal.error.kind) << " "
      << refusal.explanation.description();
}

// What the closures of the calls received, in order.
struct Received {
  // One entry per success or done call; a done call adds an absent Value, which the success test
  // tells apart from a typed result.
  std::vector<Value> successes;
  std::vector<Refusal> errors;

  // Each closure captures this, so the Received has to stay alive until the loop has delivered the
  // reply; the fixture's member lives as long as the test.
  template <typename Result>
  FacadeReply::Success<Result> success() {
    // Conversion picks the asValue overload for Result, so a Result without an overload does not
    // compile.
    return [this](const Result& result) { successes.push_back(asValue(result)); };
  }
  FacadeReply::Done done() {
    // A default-constructed Value is absent, which the success test expects from cases that list
    // no members.
    return [this] { successes.emplace_back(); };
  }
  FacadeReply::Refusal error() {
    // This closure type gets no explanation, so the refusal is recorded with an absent Value.
    return [this](const ReplyError& error) { errors.push_back({error, Value()}); };
  }
  MyWalletAPI::WithdrawErrorBlock withdrawError() {
    return [this](const WithdrawRefusal& refusal) {
      // Keeps the server's message beside the error; the refusal test expects "busy" only for the
      // withdrawal case, and only from the first reply.
      errors.push_back({refusal.error, refusal.error_message});
    };
  }
};

// A member of a successful reply's "data" and what the success closure must get of it.
struct Member {
  // Key under which the member is set in the reply's "data" record.
  std::string name;
  Value sent;
  // Predicate on the entry at the same position in the received result list.
  std::function<bool(const Value&)> received;
};

template <typename T>
Member entity(std::string name) {
  // One record with an id; the check only asks that the received entry holds an object of T built
  // from it.
  return {std::move(name), Dictionary{{"id", 7}},
          [](const Value& got) { return got.objectAs<T>() != nullptr; }};
}

template <typename T>
Member entities(std::string name) {
  // Two records, so the check can see both the count and that each entry became a T.
  return {std::move(name), List{Dictionary{{"id", 7}}, Dictionary{{"id", 8}}},
          [](const Value& got) {
            return got.count() == 2 && got.at(0).objectAs<T>() != nullptr &&
                   got.at(1).objectAs<T>() != nullptr;
          }};
}

Member unchanged(std::string name, Value sent) {
  // For members the facade hands on without conversion: the received entry must equal the sent
  // Value.
  return {std::move(name), sent, [sent](const Value& got) { return got == sent; }};
}

// The whole "data" record, which holds the member.
Member inRecord(std::string name, Value sent) {
  // Every success reply's data also holds "ok": true, so finding it in what was received shows the
  // facade passed on the whole record rather than one member.
  return {name, sent,
          [name, sent](const Value& got) { return got[name] == sent && got["ok"] == Value(true); }};
}

// One row of the table: how to call a facade, and what it must send and hand on.
struct FacadeCase {
  std::string name;
  // Calls the facade with the closures of the given Received; the sending test requires exactly
  // one request.
  std::function<void(Received&)> call;
  // Appended to the base address as given, so a leading "/" is kept.
  std::string path;
  Fields fields;  // as sent, without the "version" that AFNHelper adds
  // The members of "data" that the success closure receives, in order; none when it receives
  // nothing but the success.
  std::vector<Member> members = {};
  // Only the withdrawal sets this, because only its error closure type carries an explanation.
  bool errorData = false;  // the error closure also receives the server's explanation
};

// Prints only the case name in gtest messages.
void PrintTo(const FacadeCase& facadeCase, std::ostream* os) {
  *os << facadeCase.name;
}

// Puts the stored driver pair first, walker_id "42" and token "tok-1" as SetUp stores them, then
// the facade's own fields; withDriver({{"order_id", "1001"}}) gives walker_id, token, order_id.
Fields withDriver(const Fields& own) {
  Fields fields{{"walker_id", "42"}, {"token", "tok-1"}};
  fields.insert(fields.end(), own.begin(), own.end());
  return fields;
}

// A form passed in whole to driverArrivedWithDict and driverStartedWithDict; it carries its own
// walker_id and token.
const Dictionary kPassengerForm{{"walker_id", 42},
                                {"token", "tok-1"},
                                {"order_id", kOrderId},
                                {"longitude", kPoint.longitude},
                                {"latitude", kPoint.latitude},
                                {"location", "人民路 1 号"}};
// The same form as sent: numbers become text at full precision, and the keys keep the form's
// order.
const Fields kPassengerFields{{"walker_id", "42"},
                              {"token", "tok-1"},
                              {"order_id", "1001"},
                              {"longitude", "121.47371234567"},
                              {"latitude", "31.23041234567"},
                              {"location", "人民路 1 号"}};
// Given in another order than the form's, which follows the facade's own order.
const Dictionary kAccount{
    {"verify_code", "123456"}, {"account_name", "张三"}, {"alipay_account", "a+b@pay.cn"}};
// The price 100.5 is expected as the text "100.5"; the facade sends the keys in its own order,
// with the stored verify_id between the price and the code.
const Dictionary kTransfer{{"verify_code", "123456"},
                           {"trans_price", 100.5},
                           {"account_name", "张三"},
                           {"alipay_account", "a+b@pay.cn"}};

// One row per facade method. Paths that begin with "/" (the withdrawal, its history and the walker
// history) are kept as given, and the withdrawal row alone passes true for errorData after an
// empty member list.
std::vector<FacadeCase> facadeCases() {
  return {
      {"changeOnworkStateWithSuccessBlock",
       [](Received& r) {
         // Sends only the driver pair and hands on "is_active" as a DutyState.
         OrderListeningAPI::changeOnworkStateWithSuccessBlock(r.success<DutyState>(), r.error());
       },
       "walker/toggle-state",
       withDriver({}),
       {unchanged("is_active", 1)}},
      {"availableOrderWithSuccessBlock",
       [](Received& r) {
         // The "type" field is the text of the integer 3 that SetUp stores.
         OrderListeningAPI::availableOrderWithSuccessBlock(r.success<AvailableOrders>(), r.error());
       },
       "walker/available-orders",
       withDriver({{"type", "3"}}),
       {unchanged("your_orders", List{Dictionary{{"order_id", 5}}}), entities<Order>("orders")}},
      {"orderDetailWithOrderID",
       [](Received& r) {
         // The order id is passed as an int and sent as "1001".
         OrderListeningAPI::orderDetailWithOrderID(kOrderId, r.success<std::shared_ptr<Order>>(),
                                                   r.error());
       },
       "walker/order-detail",
       withDriver({{"order_id", "1001"}}),
       {entity<Order>("order")}},
      {"respondOrderWithOrderID",
       [](Received& r) {
         // With done() the success closure takes nothing, so this row lists no members.
         OrderListeningAPI::respondOrderWithOrderID(kOrderId, r.done(), r.error());
       },
       "walker/respond-order", withDriver({{"order_id", "1001"}})},
      {"checkIFActiveWithSuccessBlock",
       [](Received& r) {
         OrderListeningAPI::checkIFActiveWithSuccessBlock(r.success<DutyState>(), r.error());
       },
       "walker/check-state",
       withDriver({}),
       {unchanged("is_active", 0)}},
      {"walkStartedWithOrderID",
       [](Received& r) {
         // An absent location is sent as an empty text, and the point is written with fewer digits
         // than the running-detail and finishing forms use.
         OrderProgressAPI::walkStartedWithOrderID(kOrderId, Value(), kPoint, r.done(), r.error());
       },
       "walker/walk-started",
       withDriver({{"order_id", "1001"},
                   {"location", ""},
                   {"latitude", "31.230412"},
                   {"longitude", "121.47371"}})},
      {"walkCompleteWithOrderID",
       [](Received& r) {
         // The same reduced precision as walkStarted, here with a location text.
         OrderProgressAPI::walkCompleteWithOrderID(kOrderId, "人民路 1 号", kPoint,
                                                   r.success<BillAndOrder>(), r.error());
       },
       "walker/walk-completed",
       withDriver({{"order_id", "1001"},
                   {"location", "人民路 1 号"},
                   {"latitude", "31.230412"},
                   {"longitude", "121.47371"}}),
       {entity<Bill>("bill"), entity<Order>("order")}},
      {"cancelWalkWithOrderID",
       [](Received& r) {
         // The remark is expected in the form exactly as given, "&" included.
         OrderProgressAPI::cancelWalkWithOrderID(kOrderId, "堵车 & 改期", r.done(), r.error());
       },
       "walker/order-terminated", withDriver({{"order_id", "1001"}, {"remark", "堵车 & 改期"}})},
      {"driverArrivedWithDict",
       [](Received& r) {
         // The given form is sent key by key without adding the stored driver pair, so the fields
         // are exactly kPassengerFields.
         OrderProgressAPI::driverArrivedWithDict(kPassengerForm, r.done(), r.error());
       },
       "walker/walker-arrived", kPassengerFields},
      {"driverStartedWithDict",
       [](Received& r) {
         OrderProgressAPI::driverStartedWithDict(kPassengerForm, r.done(), r.error());
       },
       "walker/walker-started", kPassengerFields},
      {"runingDetailWithOrderId",
       [](Received& r) {
         // Sends no driver pair, gives the point at full precision with longitude first, and hands
         // the whole data record to the success closure.
         OrderProgressAPI::runingDetailWithOrderId(kOrderId, kPoint,
                                                   r.success<platform::Dictionary>(), r.error());
       },
       "taxi/running-detail",
       {{"order_id", "1001"}, {"longitude", "121.47371234567"}, {"latitude", "31.23041234567"}},
       {inRecord("distance", 3.5)}},
      {"finishDetailWithOrderId",
       [](Received& r) {
         // Here the facade's own fields come first and the driver pair comes last, unlike the
         // withDriver rows.
         OrderProgressAPI::finishDetailWithOrderId(kOrderId, kPoint, "人民路 1 号",
                                                   r.success<BillAndOrder>(), r.error());
       },
       "walker/taxi-completed",
       {{"order_id", "1001"},
        {"longitude", "121.47371234567"},
        {"latitude", "31.23041234567"},
        {"location", "人民路 1 号"},
        {"walker_id", "42"},
        {"token", "tok-1"}},
       {entity<Bill>("bill"), entity<Order>("order")}},
      {"submitFeedBackWithOrderId",
       [](Received& r) {
         // A rating without a comment still sends "comment" as an empty text.
         OrderProgressAPI::submitFeedBackWithOrderId(kOrderId, 5, r.done(), r.error());
       },
       "walker/set-owner-rating",
       withDriver({{"order_id", "1001"}, {"rating", "5"}, {"comment", ""}})},
      {"goodsDeliveredToSequeceStopsWithOrderID",
       [](Received& r) {
         // The sequence number 2 is sent as "2".
         OrderProgressAPI::goodsDeliveredToSequeceStopsWithOrderID(kOrderId, 2, r.done(),
                                                                   r.error());
       },
       "walker/batch-order-completed", withDriver({{"order_id", "1001"}, {"sequence", "2"}})},
      {"getAllCitiesWithSuccessBlock",
       [](Received& r) {
         // This row and the next two each hand on a list of entities read from a differently named
         // key of data.
         OtherAPI::getAllCitiesWithSuccessBlock(r.success<std::vector<std::shared_ptr<Locales>>>(),
                                                r.error());
       },
       "walker/locale-list",
       withDriver({}),
       {entities<Locales>("locales")}},
      {"getAllCarTypeWithSuccessBlock",
       [](Received& r) {
         OtherAPI::getAllCarTypeWithSuccessBlock(
             r.success<std::vector<std::shared_ptr<WalkerType>>>(), r.error());
       },
       "walker/walker-types",
       withDriver({}),
       {entities<WalkerType>("walker_types")}},
      {"getAnnouncementWithSuccessBlock",
       [](Received& r) {
         OtherAPI::getAnnouncementWithSuccessBlock(
             r.success<std::vector<std::shared_ptr<Announcement>>>(), r.error());
       },
       "walker/notification-list",
       withDriver({}),
       {entities<Announcement>("notifications")}},
      {"getSingleAnnouncementWithnotiID",
       [](Received& r) {
         // Sends just the notice id under "id", with no driver pair.
         OtherAPI::getSingleAnnouncementWithnotiID(12, r.success<std::shared_ptr<Announcement>>(),
                                                   r.error());
       },
       "walker/notification",
       {{"id", "12"}},
       {entity<Announcement>("detail")}},
      {"trackLine",
       [](Received& r) { MyWalletAPI::trackLine(kOrderId, r.success<RouteTrack>(), r.error()); },
       "walker/track",
       withDriver({{"order_id", "1001"}}),
       {unchanged("locations", List{Dictionary{{"latitude", 31.2}, {"longitude", 121.4}}})}},
      {"paymentList",
       [](Received& r) { MyWalletAPI::paymentList(r.success<WalletPayments>(), r.error()); },
       "walker/payment-list",
       withDriver({}),
       {unchanged("payments", List{Dictionary{{"id", 3}}}), unchanged("balance", "12.50")}},
      {"bindAlipay", [](Received& r) { MyWalletAPI::bindAlipay(kAccount, r.done(), r.error()); },
       "walker/bind-ali-account",
       withDriver({{"alipay_account", "a+b@pay.cn"},
                   {"account_name", "张三"},
                   {"verify_id", "77"},
                   {"verify_code", "123456"}})},
      {"withdraw",
       [](Received& r) { MyWalletAPI::withdraw(kTransfer, r.done(), r.withdrawError()); },
       "/payment/ali-create-trans",
       withDriver({{"alipay_account", "a+b@pay.cn"},
                   {"account_name", "张三"},
                   {"trans_price", "100.5"},
                   {"verify_id", "77"},
                   {"verify_code", "123456"}}),
       {},
       true},
      {"historyAlipay",
       [](Received& r) { MyWalletAPI::historyAlipay(r.success<AlipayTransfers>(), r.error()); },
       "/payment/ali-trans-history",
       withDriver({}),
       {unchanged("trans", List{Dictionary{{"trans_price", 100}}})}},
      {"walkerHistory",
       [](Received& r) { MyWalletAPI::walkerHistory(r.success<WalkerHistory>(), r.error()); },
       "/walker/history",
       withDriver({}),
       {unchanged("orders", List{Dictionary{{"id", 9}}})}},
  };
}

// A logged-in driver and the fake transport behind AFNHelper.
class ApiFacadesTest : public support::MainLoopFixture {
 protected:
  // Stores the session the facades read: the driver pair, the type for available orders and the
  // verify id for the wallet forms. Tests that remove one of these do so after this runs.
  void SetUp() override {
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setInteger(42, "walker_id");
    // The token is stored under this key, which the missing-value and rating tests remove to stop
    // a send.
    defaults.setObject("tok-1", "kAccessTokenKey");
    defaults.setInteger(3, "type");
    defaults.setInteger(77, "verify_id");
    // From here on, every request a facade makes lands in transport_, in call order, indexed from
    // 0.
    AFNHelper::setTransport(transport_);
  }

  // The fields of a request as sent, in order.
  Fields sentFields(std::size_t index) const {
    Fields fields;
    // Keeps the form's order and turns each value into its text, so 42 and "42" compare the same.
    for (const auto& [key, value] : transport_->requests().at(index).form) {
      fields.emplace_back(key, value.text());
    }
    return fields;
  }

  // Created fresh for each test, so each test starts with no requests.
  std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
  Received received_;
};

class FacadeTableTest : public ApiFacadesTest, public ::testing::WithParamInterface<FacadeCase> {
 protected:
  // Calls the facade and answers its request through `answer`.
  void callAndAnswer(const std::function<void(std::size_t)>& answer) {
    GetParam().call(received_);
    // Answers the newest request, which is the one just made even when callAndAnswer runs several
    // times in one test.
    answer(transport_->lastIndex());
    // The closures run from the main loop, so nothing is recorded until this returns.
    loop_.runUntilIdle();
  }
};

// Checks only the request; no answer is given.
TEST_P(FacadeTableTest, PostsItsFieldsInOrderToTheBaseAddressFollowedByThePath) {
  const FacadeCase& c = GetParam();
  c.call(received_);

  // Read from the bundle settings, so the expected URL follows the configured server.
  const std::string base = platform::Bundle::setting("ServerBaseAddress").text();
  ASSERT_TRUE(base.ends_with('/'));  // so a path that begins with "/" gives "//"
  // The call must send exactly one request.
  ASSERT_EQ(transport_->requests().size(), 1u);
  const FakeTransport::Request& request = transport_->requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.url, base + c.path);
  Fields expected = c.fields;
  // AFNHelper appends the app's short version last, after the facade's own fields.
  expected.emplace_back("version", platform::Bundle::shortVersionString());
  EXPECT_EQ(sentFields(0), expected);

  // With no answer, running the loop delivers nothing, so neither closure may have run.
  loop_.runUntilIdle();
  EXPECT_TRUE(received_.successes.empty());
  EXPECT_TRUE(received_.errors.empty());
}

TEST_P(FacadeTableTest, HandsASuccessToTheSuccessClosureAlone) {
  const FacadeCase& c = GetParam();
  // "ok" goes into every data record so that inRecord rows can tell the whole record from a single
  // member.
  Dictionary data{{"ok", true}};
  // Members are set in the case's order; a case without members sends only {"ok": true}.
  for (const Member& member : c.members) data.set(member.name, member.sent);
  const Value reply = Dictionary{{"success", 1}, {"data", data}};

  callAndAnswer([&](std::size_t index) { transport_->reply(index, reply); });

  // Exactly one success, and the error closure untouched.
  ASSERT_EQ(received_.successes.size(), 1u);
  EXPECT_TRUE(received_.errors.empty());
  const Value& result = received_.successes[0];
  // done() records an absent Value, so a case without members must not receive a typed result.
  if (c.members.empty()) {
    EXPECT_TRUE(result.isAbsent());
    return;
  }
  // The result list has one entry per member, so each check below compares by position.
  ASSERT_EQ(result.count(), c.members.size());
  for (std::size_t i = 0; i < c.members.size(); ++i) {
    // Names the failing member in the message.
    EXPECT_TRUE(c.members[i].received(result.at(i))) << c.members[i].name;
  }
}

TEST_P(FacadeTableTest, HandsARefusalToTheErrorClosureSortedByItsCode) {
  // Five replies, one call each: a numeric code with data, a code given as a string, a server
  // code, a failure without a code, and a reply that is not a record.
  const std::vector<std::string> replies{
      R"({"success":0,"error_code":4003,"data":{"error_message":"busy"}})",
      R"({"success":0,"error_code":"4004"})", R"({"success":0,"error_code":5001})",
      R"({"success":0})", "[1, 2]"};
  // Each reply goes to a fresh call, so the errors arrive in this order.
  for (const std::string& reply : replies) {
    callAndAnswer([&](std::size_t index) { transport_->replyText(index, reply); });
  }

  using Kind = ReplyError::Kind;
  // Only the first reply carries an error_message, and only the withdrawal's closure records it.
  const Value explanation = GetParam().errorData ? Value("busy") : Value();
  // 4003 and 4004 both sort to LoginExpired, whether the code is a number or a string, and 5001
  // sorts to Server, each with the code as its text; the last two replies fall back to NoData with
  // kNoData.
  const std::vector<Refusal> expected{{{Kind::LoginExpired, "4003"}, explanation},
                                      {{Kind::LoginExpired, "4004"}, Value()},
                                      {{Kind::Server, "5001"}, Value()},
                                      {{Kind::NoData, kNoData}, Value()},
                                      {{Kind::NoData, kNoData}, Value()}};
  EXPECT_EQ(received_.errors, expected);
  EXPECT_TRUE(received_.successes.empty());
}

TEST_P(FacadeTableTest, CallsNeitherClosureOnATransportFailure) {
  // A status failure is not a reply, so neither closure runs; calls given a no-reply closure
  // report it there instead, as NoReplyTest checks.
  callAndAnswer([&](std::size_t index) {
    transport_->fail(index, TransportError{.kind = TransportError::Kind::Status, .status = 500});
  });

  EXPECT_TRUE(received_.successes.empty());
  EXPECT_TRUE(received_.errors.empty());
}

// Each case becomes its own test, named after the facade method.
INSTANTIATE_TEST_SUITE_P(EveryFacadeMethod, FacadeTableTest, ::testing::ValuesIn(facadeCases()),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

// The trip calls whose callers must learn that a request ended without a reply.
struct NoReplyCase {
  std::string name;
  // Calls a trip facade with the given no-reply closure as its last argument.
  std::function<void(Received&, OrderProgressAPI::NoReplyBlock)> call;
};

void PrintTo(const NoReplyCase& noReplyCase, std::ostream* os) {
  *os << noReplyCase.name;
}

class NoReplyTest : public ApiFacadesTest, public ::testing::WithParamInterface<NoReplyCase> {};

TEST_P(NoReplyTest, RunsTheNoReplyClosureOnlyForARequestThatEndedWithoutAReply) {
  int noReplies = 0;
  // Two requests at indices 0 and 1, each with its own counting closure.
  GetParam().call(received_, [&noReplies] { ++noReplies; });
  GetParam().call(received_, [&noReplies] { ++noReplies; });
  // A refusal is a reply, so it goes to the error closure and not to the no-reply closure.
  transport_->replyText(0, R"({"success":0,"error_code":4003})");
  // Only this request ends without a reply, so it alone is counted.
  transport_->fail(1, TransportError{.kind = TransportError::Kind::Status, .status = 502});
  loop_.runUntilIdle();

  EXPECT_EQ(noReplies, 1);
  EXPECT_EQ(received_.errors.size(), 1u);
  EXPECT_TRUE(received_.successes.empty());
}

// The three trip calls that take a no-reply closure.
INSTANTIATE_TEST_SUITE_P(
    TripCalls, NoReplyTest,
    ::testing::Values(NoReplyCase{"walkCompleteWithOrderID",
                                  [](Received& r, OrderProgressAPI::NoReplyBlock noReply) {
                                    OrderProgressAPI::walkCompleteWithOrderID(
                                        kOrderId, "人民路", kPoint, r.success<BillAndOrder>(),
                                        r.error(), std::move(noReply));
                                  }},
                      NoReplyCase{"finishDetailWithOrderId",
                                  [](Received& r, OrderProgressAPI::NoReplyBlock noReply) {
                                    OrderProgressAPI::finishDetailWithOrderId(
                                        kOrderId, kPoint, "人民路", r.success<BillAndOrder>(),
                                        r.error(), std::move(noReply));
                                  }},
                      NoReplyCase{"submitFeedBackWithOrderId",
                                  [](Received& r, OrderProgressAPI::NoReplyBlock noReply) {
                                    OrderProgressAPI::submitFeedBackWithOrderId(
                                        kOrderId, 3, r.done(), r.error(), std::move(noReply));
                                  }}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

// A facade whose form lacks a value sends nothing and reports "暂无数据" afterwards.
struct MissingCase {
  std::string name;
  std::string removedKey;  // the user-defaults key taken away first, if any
  std::function<void(Received&)> call;
};

void PrintTo(const MissingCase& missingCase, std::ostream* os) {
  *os << missingCase.name;
}

// Takes the dictionary by value, so the shared constants stay whole for the other cases.
Dictionary without(Dictionary dictionary, std::string_view key) {
  dictionary.remove(key);
  return dictionary;
}

// Each case lacks one value: a stored session entry, an absent or null argument, or a key of a
// passed form.
std::vector<MissingCase> missingCases() {
  return {
      {"NoStoredWalkerId", "walker_id",
       [](Received& r) {
         OrderListeningAPI::changeOnworkStateWithSuccessBlock(r.success<DutyState>(), r.error());
       }},
      {"NoStoredTokenAfterTheOwnFields", "kAccessTokenKey",
       [](Received& r) {
         // The token comes after the own fields in this form, yet its absence still stops the
         // whole send.
         OrderProgressAPI::finishDetailWithOrderId(kOrderId, kPoint, "人民路",
                                                   r.success<BillAndOrder>(), r.error());
       }},
      {"NoStoredType", "type",
       [](Received& r) {
         // Without a stored type, there is no "type" field to send for available orders.
         OrderListeningAPI::availableOrderWithSuccessBlock(r.success<AvailableOrders>(), r.error());
       }},
      {"NoStoredVerifyIdToBind", "verify_id",
       [](Received& r) { MyWalletAPI::bindAlipay(kAccount, r.done(), r.error()); }},
      {"NoStoredVerifyIdToWithdraw", "verify_id",
       [](Received& r) { MyWalletAPI::withdraw(kTransfer, r.done(), r.withdrawError()); }},
      {"AbsentOrderId", "",
       [](Received& r) {
         // Value() is absent and Value::null in the next case is null; both count as missing.
         OrderListeningAPI::orderDetailWithOrderID(Value(), r.success<std::shared_ptr<Order>>(),
                                                   r.error());
       }},
      {"NullOrderId", "",
       [](Received& r) {
         OrderListeningAPI::respondOrderWithOrderID(Value::null, r.done(), r.error());
       }},
      {"AbsentRemark", "",
       [](Received& r) {
         // An absent remark counts as missing here, while walkStarted sends an absent location as
         // an empty text.
         OrderProgressAPI::cancelWalkWithOrderID(kOrderId, Value(), r.done(), r.error());
       }},
      {"AbsentLocation", "",
       [](Received& r) {
         // An absent location also stops the finishing call.
         OrderProgressAPI::finishDetailWithOrderId(kOrderId, kPoint, Value(),
                                                   r.success<BillAndOrder>(), r.error());
       }},
      {"AbsentNoticeId", "",
       [](Received& r) {
         OtherAPI::getSingleAnnouncementWithnotiID(
             Value(), r.success<std::shared_ptr<Announcement>>(), r.error());
       }},
      {"AccountWithoutName", "",
       [](Received& r) {
         // Without the account name, the binding form is incomplete.
         MyWalletAPI::bindAlipay(without(kAccount, "account_name"), r.done(), r.error());
       }},
      {"TransferWithoutPrice", "",
       [](Received& r) {
         // Without the price, the withdrawal form is incomplete; WithdrawalEndTest removes the
         // same key.
         MyWalletAPI::withdraw(without(kTransfer, "trans_price"), r.done(), r.withdrawError());
       }},
  };
}

class MissingValueTest : public ApiFacadesTest,
                         public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingValueTest, SendsNothingAndReportsNoDataOnTheMainQueue) {
  // An empty key means the missing value is an argument, so the defaults stay as SetUp left them.
  if (!GetParam().removedKey.empty()) {
    UserDefaults::standard().removeObjectForKey(GetParam().removedKey);
  }
  GetParam().call(received_);

  // The missing value is caught before anything reaches the transport.
  EXPECT_TRUE(transport_->requests().empty());
  EXPECT_TRUE(received_.errors.empty());  // not from inside the call
  loop_.runUntilIdle();
  // One NoData refusal with no explanation, even through the withdrawal's closure.
  const std::vector<Refusal> expected{{ReplyError::noData(), Value()}};
  EXPECT_EQ(received_.errors, expected);
  EXPECT_TRUE(received_.successes.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfMissingValue, MissingValueTest,
                         ::testing::ValuesIn(missingCases()),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

// The facades whose result is read off the reply's "data" record refuse a success without one.
class NoRecordTest : public ApiFacadesTest,
                     public ::testing::WithParamInterface<std::function<void(Received&)>> {};

TEST_P(NoRecordTest, RefusesASuccessWithoutItsDataRecordAsNoData) {
  // A success without "data" and one whose "data" is a list; each goes to a fresh call.
  for (const char* reply : {R"({"success":1})", R"({"success":1,"data":[1]})"}) {
    GetParam()(received_);
    // Answers the request the call just made.
    transport_->replyText(transport_->lastIndex(), reply);
  }
  loop_.runUntilIdle();

  EXPECT_TRUE(received_.successes.empty());
  // Both replies are refused as NoData instead of reaching the success closure.
  const std::vector<Refusal> expected(2, {ReplyError::noData(), Value()});
  EXPECT_EQ(received_.errors, expected);
}

// The three facades whose results are read from the data record.
INSTANTIATE_TEST_SUITE_P(DutyStateAndRunningFigures, NoRecordTest,
                         ::testing::Values(
                             [](Received& r) {
                               OrderListeningAPI::changeOnworkStateWithSuccessBlock(
                                   r.success<DutyState>(), r.error());
                             },
                             [](Received& r) {
                               OrderListeningAPI::checkIFActiveWithSuccessBlock(
                                   r.success<DutyState>(), r.error());
                             },
                             [](Received& r) {
                               OrderProgressAPI::runingDetailWithOrderId(
                                   kOrderId, kPoint, r.success<platform::Dictionary>(), r.error());
                             }));

// Removes the driver pair before calls that do not send it.
TEST_F(ApiFacadesTest, RequestsWithoutTheDriverPairNeedNoSession) {
  UserDefaults::standard().removeObjectForKey("walker_id");
  UserDefaults::standard().removeObjectForKey("kAccessTokenKey");

  OrderProgressAPI::runingDetailWithOrderId(
      kOrderId, kPoint, received_.success<platform::Dictionary>(), received_.error());
  OtherAPI::getSingleAnnouncementWithnotiID(12, received_.success<std::shared_ptr<Announcement>>(),
                                            received_.error());
  // The passed form holds only the order id; the stored pair is neither added nor needed.
  OrderProgressAPI::driverArrivedWithDict({{"order_id", kOrderId}}, received_.done(),
                                          received_.error());

  // All three are sent despite the missing session.
  EXPECT_EQ(transport_->requests().size(), 3u);
  loop_.runUntilIdle();
  // No NoData refusal follows from the loop either.
  EXPECT_TRUE(received_.errors.empty());
}

// The withdrawal tells its caller first that the request ended, however it ended.
struct WithdrawalEndCase {
  const char* name;
  std::function<void(FakeTransport&)> answer;  // none: the form is not sent
  // The labels expected from the closures, in order.
  std::vector<std::string> events;
};

void PrintTo(const WithdrawalEndCase& tested, std::ostream* os) {
  *os << tested.name;
}

class WithdrawalEndTest : public ApiFacadesTest,
                          public ::testing::WithParamInterface<WithdrawalEndCase> {};

TEST_P(WithdrawalEndTest, EndsBeforeTheClosures) {
  std::vector<std::string> events;
  Dictionary transfer = kTransfer;
  // A case without an answer removes the price, so the withdrawal sends nothing.
  if (!GetParam().answer) transfer.remove("trans_price");
  // The fourth closure is the end closure, which records "ended".
  MyWalletAPI::withdraw(
      transfer, [&events] { events.push_back("success"); },
      [&events](const WithdrawRefusal& refusal) {
        events.push_back("error " + refusal.error.text);
      },
      [&events] { events.push_back("ended"); });
  if (GetParam().answer) GetParam().answer(*transport_);
  loop_.runUntilIdle();
  // "ended" always comes first, and a transport failure gives it alone, with no error.
  EXPECT_EQ(events, GetParam().events);
}

// One case for each way the withdrawal can end.
INSTANTIATE_TEST_SUITE_P(
    EveryEnd, WithdrawalEndTest,
    ::testing::Values(WithdrawalEndCase{"Success",
                                        [](FakeTransport& fake) {
                                          fake.replyText(0, R"({"success":1})");
                                        },
                                        {"ended", "success"}},
                      WithdrawalEndCase{"Refusal",
                                        [](FakeTransport& fake) {
                                          fake.replyText(0, R"({"success":0,"error_code":5001})");
                                        },
                                        {"ended", "error 5001"}},
                      WithdrawalEndCase{"TransportFailure",
                                        [](FakeTransport& fake) { fake.fail(0, TransportError{}); },
                                        {"ended"}},
                      WithdrawalEndCase{"NotSent", {}, {"ended", "error " + kNoData}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The rating's completion hides the application's loading overlay before anything else.
class RatingOverlayTest : public ApiFacadesTest {
 protected:
  // Serves as the application delegate and records each hiding of the loading view into the test's
  // event list.
  class Host final : public platform::ui::ApplicationDelegate, public LoadingViewHost {
   public:
    // Keeps a reference to the fixture's events_, so hides and closure calls share one ordered
    // list.
    explicit Host(std::vector<std::string>& events) : events_(events) {}
    void hideLoadingView() override { events_.push_back("hide"); }

   private:
    std::vector<std::string>& events_;
  };

  void SetUp() override {
    // The base SetUp runs first, so the session and transport are in place before the delegate
    // changes.
    ApiFacadesTest::SetUp();
    // Replacing the shared application's delegate lets the test see when the overlay is hidden.
    platform::ui::Application::shared().setDelegate(std::make_shared<Host>(events_));
  }

  // Records success, the error text and the lack of a reply as distinct labels.
  void submit() {
    OrderProgressAPI::submitFeedBackWithOrderId(
        kOrderId, 4, [this] { events_.push_back("success"); },
        [this](const ReplyError& error) { events_.push_back("error " + error.text); },
        [this] { events_.push_back("no reply"); });
  }

  // Shared by the Host and the closures, so their calls form a single sequence.
  std::vector<std::string> events_;
};

TEST_F(RatingOverlayTest, HidesTheOverlayBeforeTheClosureOfAReply) {
  submit();
  // Nothing is hidden or reported while the request has only been sent.
  EXPECT_TRUE(events_.empty());
  transport_->replyText(transport_->lastIndex(), R"({"success":1})");
  loop_.runUntilIdle();
  EXPECT_EQ(events_, (std::vector<std::string>{"hide", "success"}));
}

TEST_F(RatingOverlayTest, HidesTheOverlayWithoutAReply) {
  submit();
  // A failure without a reply still hides first, then runs the no-reply closure.
  transport_->fail(transport_->lastIndex(), TransportError{});
  loop_.runUntilIdle();
  EXPECT_EQ(events_, (std::vector<std::string>{"hide", "no reply"}));
}

TEST_F(RatingOverlayTest, HidesTheOverlayWhenNothingWasSent) {
  // Without the token, the rating form is not sent.
  UserDefaults::standard().removeObjectForKey("kAccessTokenKey");
  submit();
  loop_.runUntilIdle();
  EXPECT_TRUE(transport_->requests().empty());
  // Even with nothing sent, "hide" comes before the NoData error, which arrives from the loop.
  EXPECT_EQ(events_, (std::vector<std::string>{"hide", "error " + kNoData}));
}

}  // namespace
