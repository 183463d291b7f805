/*
 * Exercises ResponseModel's entry points, which decide from a reply's "success" member whether to
 * call the success closure with the mapped data or the error closure with a text taken from
 * "error_code" (or a fixed fallback text when there is no code). A shared table wraps five entry
 * points behind one signature, and run records what each one returned and called in an Outcome, so
 * the parameterized envelope tests push every reply through all of them. The remaining tests cover
 * the list-building mappings (slots in class order, absent slots, list members passed through),
 * the whole-reply and error-data variants, the single-class variant with top-level pagination, and
 * the envelope's own member mapping.
 */
#include "app/net/ResponseModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/Bill.h"
#include "app/model/ObjClass.h"
#include "app/model/Order.h"
#include "app/model/Owner.h"
#include "app/net/Pagination.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Value.h"

namespace {

using platform::Value;

// Text that fails to parse becomes an absent Value. That is how the no-reply case is written in a
// test table.
Value json(std::string_view text) {
  return platform::Json::parse(text).value_or(Value());
}

// What one entry point did with a reply.
struct Outcome {
  // Holds the entry point's own boolean result, which must match whichever closure was called.
  bool returned = false;
  int successCalls = 0;
  // Keeps every error text in call order, so a test can check the text and the single call
  // together.
  std::vector<std::string> errors;
};

using EntryPoint = std::function<bool(const Value&, const ResponseModel::SuccessBlock&,
                                      const ResponseModel::ErrorBlock&)>;

// Pairs an entry point with a name that SCOPED_TRACE prints when an expectation fails.
struct NamedEntryPoint {
  const char* name;
  EntryPoint call;
};

const std::vector<NamedEntryPoint>& entryPoints() {
  // Each lambda fixes its own classes and names so all five share the EntryPoint signature. The
  // table is built once on first use.
  static const std::vector<NamedEntryPoint> kEntryPoints = {
      {"initWithAttributes:andObjClsArray",
       [](const Value& reply, const auto& success, const auto& error) {
         return ResponseModel::initWithAttributes(reply, {ObjClass::of<Bill>()}, {"bill"}, success,
                                                  error);
       }},
      {"initWithBacicArrayMixedAttributes",
       [](const Value& reply, const auto& success, const auto& error) {
         // The array class makes the mixed entry point read "orders" as a list.
         return ResponseModel::initWithBacicArrayMixedAttributes(reply, {ObjClass::array()},
                                                                 {"orders"}, success, error);
       }},
      {"initWithAttributes",
       [](const Value& reply, const auto& success, const auto& error) {
         return ResponseModel::initWithAttributes(reply, success, error);
       }},
      {"initWithAttributesWithErrorData",
       [](const Value& reply, const auto& success, const ResponseModel::ErrorBlock& error) {
         // Adapts the two-argument error closure to the plain ErrorBlock by dropping the error
         // data, so this entry point can be checked like the others.
         return ResponseModel::initWithAttributesWithErrorData(
             reply, success, [error](const std::string& text, const Value&) { error(text); });
       }},
      {"initWithSingleClassAttributes",
       [](const Value& reply, const auto& success, const auto& error) {
         // Reads the top-level "order" member, not a member of "data".
         return ResponseModel::initWithSingleClassAttributes(reply, ObjClass::of<Order>(), "order",
                                                             success, error);
       }},
  };
  return kEntryPoints;
}

Outcome run(const EntryPoint& entryPoint, const Value& reply) {
  Outcome outcome;
  // Both closures capture the local outcome by reference, so they must not be called after run
  // returns.
  outcome.returned = entryPoint(
      reply, [&outcome](const Value&, const Value&) { ++outcome.successCalls; },
      [&outcome](const std::string& error) { outcome.errors.push_back(error); });
  return outcome;
}

struct ErrorCase {
  const char* name;
  std::optional<const char*> reply;  // JSON; nullopt: no reply
  const char* expected;
};

class EnvelopeErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// For each case, every entry point must return false, never call the success closure, and call the
// error closure exactly once with the expected text.
TEST_P(EnvelopeErrorTest, EveryEntryPointHandsTheErrorText) {
  const ErrorCase& c = GetParam();
  const Value reply = c.reply ? json(*c.reply) : Value();
  for (const NamedEntryPoint& entryPoint : entryPoints()) {
    SCOPED_TRACE(entryPoint.name);
    const Outcome outcome = run(entryPoint.call, reply);
    EXPECT_FALSE(outcome.returned);
    EXPECT_EQ(outcome.successCalls, 0);
    EXPECT_EQ(outcome.errors, std::vector<std::string>{c.expected});
  }
}

// The error code is handed on the same way whether it arrives as a number or as text. A missing or
// null code gives the fixed fallback text. "success" values outside the accepted forms, such as 2,
// "0" or a dictionary, count as failure and still use the code. A reply that is not a dictionary
// (none, empty text, a list, a number) always gets the fallback.
INSTANTIATE_TEST_SUITE_P(
    Replies, EnvelopeErrorTest,
    ::testing::Values(
        ErrorCase{"Code", R"({"success": 0, "error_code": 4003})", "4003"},
        ErrorCase{"CodeAsText", R"({"success": 0, "error_code": "4003"})", "4003"},
        ErrorCase{"NoCode", R"({"success": 0})", "暂无数据"},
        ErrorCase{"NullCode", R"({"success": 0, "error_code": null})", "暂无数据"},
        ErrorCase{"NoSuccess", R"({"error_code": 4004})", "4004"},
        ErrorCase{"SuccessTwo", R"({"success": 2, "error_code": 4007})", "4007"},
        ErrorCase{"SuccessTextZero", R"({"success": "0", "error_code": 4005})", "4005"},
        ErrorCase{"SuccessDictionary", R"({"success": {"a": 1}, "error_code": 4008})", "4008"},
        ErrorCase{"NoReply", std::nullopt, "暂无数据"},
        ErrorCase{"EmptyBodyText", R"("")", "暂无数据"},
        ErrorCase{"ListReply", R"([{"success": 1}])", "暂无数据"},
        ErrorCase{"NumberReply", "1", "暂无数据"}),
    [](const ::testing::TestParamInfo<ErrorCase>& tested) {
      // Each case's name becomes the test's name suffix.
      return std::string(tested.param.name);
    });

class EnvelopeSuccessTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EnvelopeSuccessTest, EveryEntryPointCallsTheSuccessClosureOnce) {
  const Value reply = json(GetParam());
  for (const NamedEntryPoint& entryPoint : entryPoints()) {
    SCOPED_TRACE(entryPoint.name);
    const Outcome outcome = run(entryPoint.call, reply);
    EXPECT_TRUE(outcome.returned);
    EXPECT_EQ(outcome.successCalls, 1);
    EXPECT_TRUE(outcome.errors.empty());
  }
}

// The accepted success forms are 1, true, "1" and 1.0. The last case shows that an error code and
// a non-dictionary "data" do not turn a successful envelope into a failure.
INSTANTIATE_TEST_SUITE_P(Replies, EnvelopeSuccessTest,
                         ::testing::Values(R"({"success": 1})", R"({"success": true})",
                                           R"({"success": "1"})", R"({"success": 1.0})",
                                           R"({"success": 1, "error_code": 4003, "data": 5})"));

TEST(ResponseModelTest, AbsentClosuresAreNotCalledButTheResultStands) {
  // Empty closures are simply not called, and the boolean still reports the envelope's verdict. An
  // absent reply is false as well.
  EXPECT_TRUE(ResponseModel::initWithAttributes(json(R"({"success": 1})"), {}, {}));
  EXPECT_FALSE(ResponseModel::initWithAttributes(json(R"({"success": 0})"), {}, {}));
  EXPECT_FALSE(ResponseModel::initWithAttributesWithErrorData(Value(), {}, {}));
}

// With a code of 4003.5, the list-building entry point hands "4003.5" as written, while the
// whole-reply entry point formats the number. Codes without a fraction give the same text on both
// paths.
TEST(ResponseModelTest, CodeFormattingDiffersOnlyForFractions) {
  const Value reply = json(R"({"success": 0, "error_code": 4003.5})");
  std::string plain;
  std::string formatted;
  // The arguments are: reply, no classes, no names, no success closure, then the error closure.
  ResponseModel::initWithAttributes(reply, {}, {}, {},
                                    [&plain](const std::string& error) { plain = error; });
  ResponseModel::initWithAttributes(reply, {},
                                    [&formatted](const std::string& error) { formatted = error; });
  EXPECT_EQ(plain, "4003.5");
  EXPECT_EQ(formatted, "4004");  // no fraction digits, half to even
}

// The list handed to the success closure of a list-building entry point.
Value successList(const Value& reply, const std::vector<ObjClass>& classes,
                  const std::vector<std::string>& names, bool mixed = false) {
  // Keeps the list from the success closure. List-building entry points leave the second argument
  // absent.
  Value list;
  auto success = [&list](Value first, const Value& second) {
    EXPECT_TRUE(second.isAbsent());
    list = std::move(first);
  };
  const bool ok =
      mixed ? ResponseModel::initWithBacicArrayMixedAttributes(reply, classes, names, success, {})
            : ResponseModel::initWithAttributes(reply, classes, names, success, {});
  EXPECT_TRUE(ok);
  return list;
}

// Slots follow the order of the classes argument, not the order of members in "data": bill comes
// first here even though "order" appears first in the text. Nested dictionaries become model
// objects, and the text values "35.5" and "4" become the numbers 35.5 and 4.0.
TEST(ResponseModelTest, MapsNamedMembersInClassOrder) {
  const Value list = successList(json(R"({"success": 1, "data": {
        "order": {"id": 12, "status": "4", "owner": {"id": 3}, "bill": {"total": 20}},
        "bill": {"total": "35.5", "distance": 4}}})"),
                                 {ObjClass::of<Bill>(), ObjClass::of<Order>()}, {"bill", "order"});

  ASSERT_EQ(list.count(), 2U);
  auto bill = list.at(0).objectAs<Bill>();
  auto order = list.at(1).objectAs<Order>();
  ASSERT_NE(bill, nullptr);
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(platform::Json::write(bill->total), "35.5");
  EXPECT_EQ(order->order_id(), Value(12));
  EXPECT_EQ(order->status, Value(4.0));
  ASSERT_NE(order->owner.objectAs<Owner>(), nullptr);
  ASSERT_NE(order->bill.objectAs<Bill>(), nullptr);
  EXPECT_EQ(order->bill.objectAs<Bill>()->total, Value(20));
}

// A missing member, a null one or a non-dictionary one ("x") leaves its slot absent, while an
// empty dictionary still maps to an object. A non-dictionary "data" leaves every slot absent,
// written as null, and no classes gives an empty list.
TEST(ResponseModelTest, MissingOrNullMemberGivesAnAbsentSlot) {
  const std::vector<ObjClass> classes = {ObjClass::of<Bill>(), ObjClass::of<Order>()};
  const std::vector<std::string> names = {"bill", "order"};

  const Value missing =
      successList(json(R"({"success": 1, "data": {"order": {}}})"), classes, names);
  ASSERT_EQ(missing.count(), 2U);
  EXPECT_TRUE(missing.at(0).isAbsent());
  EXPECT_NE(missing.at(1).objectAs<Order>(), nullptr);

  const Value nulls =
      successList(json(R"({"success": 1, "data": {"bill": null, "order": "x"}})"), classes, names);
  ASSERT_EQ(nulls.count(), 2U);
  EXPECT_TRUE(nulls.at(0).isAbsent());
  EXPECT_TRUE(nulls.at(1).isAbsent());

  const Value noData = successList(json(R"({"success": 1, "data": [1]})"), classes, names);
  EXPECT_EQ(platform::Json::write(noData), "[null,null]");

  EXPECT_EQ(successList(json(R"({"success": 1})"), {}, {}).count(), 0U);
}

// The array class hands the "orders" list on exactly as it is in the reply, while the Order slot
// is still mapped to an object.
TEST(ResponseModelTest, MixedEntryPointPassesListMembersUnchanged) {
  const Value reply = json(R"({"success": 1, "data": {
      "orders": [{"id": 1}, {"id": 2}], "order": {"id": 3}}})");
  const std::vector<ObjClass> classes = {ObjClass::array(), ObjClass::of<Order>()};

  const Value mixed = successList(reply, classes, {"orders", "order"}, true);
  EXPECT_EQ(mixed.at(0), reply["data"]["orders"]);
  EXPECT_EQ(mixed.at(1).objectAs<Order>()->id, Value(3));
}

TEST(ResponseModelTest, WholeReplyEntryPointsHandTheReplyOn) {
  // The whole-reply entry point hands the parsed reply itself as the first argument and leaves the
  // second absent. The "unset" start value proves the second argument was really overwritten.
  const Value reply = json(R"({"success": 1, "data": {"verify_id": 9}})");
  Value first;
  Value second = "unset";
  ResponseModel::initWithAttributes(reply,
                                    [&](Value a, Value b) {
                                      first = std::move(a);
                                      second = std::move(b);
                                    },
                                    {});
  EXPECT_EQ(first, reply);
  EXPECT_TRUE(second.isAbsent());
}

struct ErrorDataCase {
  const char* reply;
  const char* expectedData;  // JSON
};

class ErrorDataTest : public ::testing::TestWithParam<ErrorDataCase> {};

// The error closure receives the code text and the envelope's "data" member. A missing "data" and
// a null "data" both arrive as null.
TEST_P(ErrorDataTest, HandsTheCodeAndTheEnvelopeData) {
  std::string text;
  Value data = "unset";
  EXPECT_FALSE(ResponseModel::initWithAttributesWithErrorData(
      json(GetParam().reply), {}, [&](const std::string& error, Value errorData) {
        text = error;
        data = std::move(errorData);
      }));
  EXPECT_EQ(text, "5001");
  EXPECT_EQ(platform::Json::write(data), GetParam().expectedData);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ErrorDataTest,
    ::testing::Values(ErrorDataCase{R"({"success": 0, "error_code": 5001, "data": {"msg": "x"}})",
                                    R"({"msg":"x"})"},
                      ErrorDataCase{R"({"success": 0, "error_code": 5001})", "null"},
                      ErrorDataCase{R"({"success": 0, "error_code": 5001, "data": null})",
                                    "null"}));

// The single-class entry point maps the top-level "orders" list into Orders and hands the
// top-level "pagination" on as a Pagination object in the second argument.
TEST(ResponseModelTest, SingleClassEntryPointMapsTopLevelMemberAndPagination) {
  Value orders;
  Value pagination;
  ResponseModel::initWithSingleClassAttributes(
      json(R"({"success": 1, "orders": [{"id": 1}, {"id": 2}],
               "pagination": {"page": 2, "rows": 10, "total": 25, "totalPage": 3}})"),
      ObjClass::of<Order>(), "orders",
      [&](Value first, Value second) {
        orders = std::move(first);
        pagination = std::move(second);
      },
      {});

  ASSERT_EQ(orders.count(), 2U);
  EXPECT_EQ(orders.at(1).objectAs<Order>()->id, Value(2));
  auto page = pagination.objectAs<Pagination>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->page, 2);
  EXPECT_EQ(page->totalPage, 3);
}

TEST(ResponseModelTest, EnvelopeMapsItsMembers) {
  ResponseModel envelope;
  // Maps a dictionary into the envelope's fields. checkStatus accepts true, "error_code" and
  // "data" keep their values, and a null "pagination" becomes absent.
  envelope.initWithAttribute(json(R"({"success": true, "error_code": 4003, "data": [1],
                                      "pagination": null})")
                                 .dictionary());
  EXPECT_TRUE(envelope.checkStatus());
  EXPECT_EQ(platform::Json::write(envelope.error_code), "4003");
  EXPECT_EQ(platform::Json::write(envelope.data), "[1]");
  EXPECT_TRUE(envelope.pagination.isAbsent());
}

}  // namespace
