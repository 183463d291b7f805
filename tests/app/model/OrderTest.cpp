// Filling an order from the server: its nested entities and lists, the order id and the rule
// that a text or a number where an entity or a list belongs leaves that member empty.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

#include "app/model/BatchOrder.h"
#include "app/model/Bill.h"
#include "app/model/CommonTools.h"
#include "app/model/ObjClass.h"
#include "app/model/Order.h"
#include "app/model/Owner.h"
#include "app/model/WalkLocation.h"
#include "app/model/Walker.h"
#include "platform/foundation/Json.h"

namespace {

using platform::Value;

// The order the mapper makes from a JSON object text.
std::shared_ptr<Order> orderFrom(const std::string& json) {
  // Text that does not parse becomes an absent Value, so the failure is reported by the dictionary
  // check below together with the offending JSON.
  const Value parsed = platform::Json::parse(json).value_or(Value());
  EXPECT_TRUE(parsed.isDictionary()) << json;
  // The mapper returns the base type; the cast gives null if the result is not an Order, and each
  // test stops on that with ASSERT_NE.
  return std::dynamic_pointer_cast<Order>(
      CommonTools::initWithAttribute(parsed.dictionary(), ObjClass::of<Order>()));
}

// The reply mixes kinds on purpose: numbers under remark and phone, texts under rating, order_id
// and distance, two members of the same class (bill and estimate_bill), and lists of dictionaries.
TEST(OrderTest, ConvertsNestedDictionariesAndListsIntoEntities) {
  auto order = orderFrom(R"({
      "id": 5, "status": 4, "remark": 17,
      "owner": {"name": "王先生", "phone": 13800138000, "rating": "4.5"},
      "walker": {"id": 9, "name": "李师傅"},
      "bill": {"total": 35.5, "order_id": "5"},
      "estimate_bill": {"total": 30},
      "batch_orders": [{"id": 11, "receiver_name": "甲"}, {"id": 12}, {"id": 13, "status": 1}],
      "walk_locations": [{"latitude": 31.2, "longitude": 121.4}, {"distance": "0.8"}]})");
  ASSERT_NE(order, nullptr);

  auto owner = order->owner.objectAs<Owner>();
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->name.text(), "王先生");
  // The phone stays an integer rather than becoming text, and its value needs more than 32 bits,
  // so the mapper has to keep it at 64 bits.
  EXPECT_TRUE(owner->phone.isInteger()) << "a text property keeps the number the server sent";
  EXPECT_EQ(owner->phone.integerValue(), 13800138000);
  // The rating sent as the text "4.5" must compare equal to the number 4.5.
  EXPECT_EQ(owner->rating, Value(4.5));

  auto walker = order->walker.objectAs<Walker>();
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->id, Value(9));

  auto bill = order->bill.objectAs<Bill>();
  auto estimate = order->estimate_bill.objectAs<Bill>();
  ASSERT_NE(bill, nullptr);
  ASSERT_NE(estimate, nullptr);
  // bill and estimate_bill are both Bills built from different dictionaries, so they must be
  // separate objects.
  EXPECT_NE(bill, estimate);
  EXPECT_EQ(bill->total, Value(35.5));
  // The bill's "order_id" arrives as the text "5" but is read as a number.
  EXPECT_TRUE(bill->order_id.isNumber());
  EXPECT_EQ(estimate->total, Value(30));

  // Three dictionaries give three BatchOrders; the loop then checks they keep the ids 11, 12 and
  // 13 in that order.
  ASSERT_EQ(order->batch_orders.count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    auto stop = order->batch_orders.at(i).objectAs<BatchOrder>();
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->id, Value(static_cast<int>(11 + i))) << "stops keep the server's order";
  }
  EXPECT_EQ(order->batch_orders.at(0).objectAs<BatchOrder>()->receiver_name.text(), "甲");

  ASSERT_EQ(order->walk_locations.count(), 2u);
  auto last = order->walk_locations.at(1).objectAs<WalkLocation>();
  ASSERT_NE(last, nullptr);
  // The distance sent as the text "0.8" compares equal to the number 0.8.
  EXPECT_EQ(last->distance, Value(0.8));

  EXPECT_EQ(order->status, Value(4));
  EXPECT_EQ(order->remark, Value(17)) << "a text property keeps the number the server sent";
}

// A JSON null under a nested key is treated like a missing key, so the member stays absent rather
// than becoming an empty object or list.
TEST(OrderTest, NullOrMissingNestedMembersStayEmpty) {
  auto order = orderFrom(R"({"walker": null, "bill": null, "id": 1})");
  ASSERT_NE(order, nullptr);
  EXPECT_TRUE(order->walker.isAbsent());
  EXPECT_TRUE(order->bill.isAbsent());
  EXPECT_TRUE(order->owner.isAbsent());
  EXPECT_TRUE(order->batch_orders.isAbsent());
}

// entities is the number of objects expected across all six nested members once the malformed
// value is mapped; it defaults to 0 for a value that should leave its member empty.
struct MalformedCase {
  std::string key;
  std::string json;  // the value the server sends under key
  std::size_t entities = 0;
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
  *out << c.key << ": " << c.json;
}

class OrderMalformedMemberTest : public testing::TestWithParam<MalformedCase> {};

// Whatever arrives under a nested key, the member afterwards holds only entities of its class
// (or nothing), and the rest of the order is filled as usual.
TEST_P(OrderMalformedMemberTest, LeavesTheMemberWithoutForeignValues) {
  const MalformedCase& c = GetParam();
  // The malformed member sits between "id" and "status", so the checks below show that it does not
  // stop the keys after it from being read.
  auto order = orderFrom(R"({"id": 57, ")" + c.key + R"(": )" + c.json + R"(, "status": 2})");
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->id, Value(57));
  EXPECT_EQ(order->status, Value(2));

  // All six nested members are scanned, not only the one under test, so a value landing in the
  // wrong member is caught too.
  const Value members[] = {order->bill,  order->estimate_bill,  order->walker,
                           order->owner, order->walk_locations, order->batch_orders};
  std::size_t found = 0;
  for (const Value& member : members) {
    // An object member counts as one entity; any other member must be absent or a list whose
    // elements are all objects.
    if (member.isObject()) {
      ++found;
      continue;
    }
    EXPECT_TRUE(member.isAbsent() || member.isList()) << c.key << ": " << member.description();
    for (const Value& element : member.list()) {
      EXPECT_TRUE(element.isObject()) << c.key << ": " << element.description();
      ++found;
    }
  }
  EXPECT_EQ(found, c.entities);
}

// For batch_orders [{"id": 1}, "x", 2, null, [{"id": 3}]] exactly one entity must remain, so the
// text, the number, the null and the nested list are all dropped. A list of two dictionaries under
// walker yields 2 entities, a single dictionary under walk_locations yields 1, and the text "[]"
// counts as text, not as a list.
INSTANTIATE_TEST_SUITE_P(
    ServerSendsTheWrongKind, OrderMalformedMemberTest,
    testing::Values(MalformedCase{"bill", R"("none")"}, MalformedCase{"estimate_bill", "0"},
                    MalformedCase{"walker", "12.5"}, MalformedCase{"owner", "true"},
                    MalformedCase{"owner", R"("")"}, MalformedCase{"walk_locations", R"("[]")"},
                    MalformedCase{"batch_orders", "3"},
                    MalformedCase{"batch_orders", R"([{"id": 1}, "x", 2, null, [{"id": 3}]])", 1},
                    MalformedCase{"walker", R"([{"id": 9}, {"id": 10}])", 2},
                    MalformedCase{"walk_locations", R"({"latitude": 31})", 1}),
    [](const testing::TestParamInfo<MalformedCase>& param) {
      // Several cases share a key, so the index keeps the names unique, for example
      // "batch_orders_6" and "batch_orders_7".
      return param.param.key + "_" + std::to_string(param.index);
    });

struct OrderIdCase {
  std::string name;
  std::string json;
  Value expected;
};

void PrintTo(const OrderIdCase& c, std::ostream* out) {
  *out << c.json;
}

class OrderIdTest : public testing::TestWithParam<OrderIdCase> {};

// Comparing the kind first makes the integer/floating distinction part of the expectation: 57 must
// stay an integer, while the text "88" must become the floating 88.0.
TEST_P(OrderIdTest, FallsBackOnId) {
  auto order = orderFrom(GetParam().json);
  ASSERT_NE(order, nullptr);
  const Value id = order->order_id();
  EXPECT_EQ(id.kind(), GetParam().expected.kind()) << id.description();
  EXPECT_EQ(id, GetParam().expected) << id.description();
}

// A non-null order_id wins over id, a null order_id falls back on id, and with neither key the
// result is absent.
INSTANTIATE_TEST_SUITE_P(
    Replies, OrderIdTest,
    testing::Values(OrderIdCase{"IdOnly", R"({"id": 57})", Value(57)},
                    OrderIdCase{"OrderIdWins", R"({"id": 57, "order_id": 58})", Value(58)},
                    OrderIdCase{"NullOrderId", R"({"id": 57, "order_id": null})", Value(57)},
                    OrderIdCase{"TextBecomesNumber", R"({"order_id": "88"})", Value(88.0)},
                    OrderIdCase{"Neither", R"({"status": 1})", Value()}),
    [](const testing::TestParamInfo<OrderIdCase>& param) { return param.param.name; });

// Set directly, order_id keeps the text "91" as given, unlike the mapper case that turns "88" into
// 88.0; clearing it with an absent Value brings back the fallback to id.
TEST(OrderTest, OrderIdSetFieldByFieldWinsOverId) {
  Order order;
  order.id = Value(57);
  order.setOrder_id(Value("91"));
  EXPECT_EQ(order.order_id(), Value("91"));
  order.setOrder_id(Value());
  EXPECT_EQ(order.order_id(), Value(57));
}

}  // namespace
