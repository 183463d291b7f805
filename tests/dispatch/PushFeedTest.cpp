// The push feed of the listening screen: broadcast orders added between polls, and orders taken
// off the list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/model/Owner.h"
#include "dispatch/BroadcastOrder.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/dispatch/ListeningFixture.h"

namespace dispatch::test {
namespace {

using ::testing::ElementsAre;

constexpr const char* kPoll = "walker/available-orders";

class PushFeedTest : public ListeningFixture {
 protected:
  // On duty with order 1, 60 s old, listed by the first poll; that listing is spoken once.
  void openOnDuty() {
    openScreen();
    answerCheckState(1);
    answer(kPoll, succeeded(Dictionary{{"orders", List{orderJson(1, 60)}}}));
  }
  // Ids of the listed orders, in list order.
  std::vector<std::int64_t> listedIds() const {
    std::vector<std::int64_t> ids;
    for (const auto& order : screen()->orderArray())
      ids.push_back(order->order_id().integerValue());
    return ids;
  }
};

TEST_F(PushFeedTest, ABroadcastOrderIsAddedWithoutAgeTestOrAnnouncementUntilTheNextPoll) {
  // Order 2 is two hours old yet is listed and gets a table row without being spoken; the next
  // poll's list replaces the pushed one, so order 2 is gone.
  openOnDuty();
  ASSERT_EQ(speech_.spoken().size(), 1U);
  deliverPush(2001, orderJson(2, 7200));

  EXPECT_THAT(listedIds(), ElementsAre(1, 2));
  EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(speech_.spoken().size(), 1U);

  poll({orderJson(1, 70)});
  EXPECT_THAT(listedIds(), ElementsAre(1));
}

TEST_F(PushFeedTest, ABroadcastOrderAlreadyListedIsIgnored) {
  // Order 1 pushed again with another remark is dropped, so the polled copy and its remark stay.
  openOnDuty();
  Dictionary again = orderJson(1, 0);
  again.set("remark", "push");
  deliverPush(2001, again);
  ASSERT_THAT(listedIds(), ElementsAre(1));
  EXPECT_EQ(screen()->orderArray()[0]->remark, Value("小心轻放"));
}

TEST_F(PushFeedTest, BroadcastOrdersArriveOffDutyToo) {
  // After the stop button, the state check answered 0 empties the list, yet a 2001 push still adds
  // order 5.
  openOnDuty();
  ASSERT_TRUE(screen()->view()->viewNamed("stopReceivingBtn")->tap());
  answerCheckState(0);
  ASSERT_TRUE(screen()->orderArray().empty());

  deliverPush(2001, orderJson(5, 60));
  EXPECT_THAT(listedIds(), ElementsAre(5));
}

TEST_F(PushFeedTest, ABroadcastWithoutAnOrderIdAddsNothing) {
  // Both a missing and a null order_id leave only order 1.
  openOnDuty();
  Dictionary withoutId = orderJson(0, 60);
  withoutId.remove("order_id");
  deliverPush(2001, withoutId);
  withoutId.set("order_id", Value::null);
  deliverPush(2001, withoutId);
  EXPECT_THAT(listedIds(), ElementsAre(1));
}

TEST_F(PushFeedTest, CancellingRemovesTheLastListedOrderWithThatId) {
  // The cancel notification's order_id, sent as the text "1", removes order 1; text that is no
  // number and an id that is not listed remove nothing, and the table's row count follows the
  // list.
  openOnDuty();
  deliverPush(2001, orderJson(2, 60));
  auto& center = platform::NotificationCenter::defaultCenter();
  center.post("cancelOrderBeforeBothConfirmed", Value(), {{"order_id", "1"}});
  EXPECT_THAT(listedIds(), ElementsAre(2));
  center.post("cancelOrderBeforeBothConfirmed", Value(), {{"order_id", "two"}});
  center.post("cancelOrderBeforeBothConfirmed", Value(), {{"order_id", 3}});
  EXPECT_THAT(listedIds(), ElementsAre(2));
  EXPECT_EQ(table()->numberOfRowsInSection(0), 1);
}

// ---- The order a broadcast describes

TEST(BroadcastOrderTest, FieldsAreReadAsTheirKindsAndTheOwnerFromItsOwnDictionary) {
  // Text numbers become integers or floats as each field needs, order_type stays text, and id,
  // status and fields of the wrong kind are left absent.
  const auto order =
      BroadcastOrder::orderWithPayload({{"order_id", "88"},
                                        {"owner_id", 7},
                                        {"type", 1},
                                        {"order_type", "1"},
                                        {"total_cost", 86.55},
                                        {"starting_latitude", "31.2304"},
                                        {"starting_address", "人民广场"},
                                        {"remark", 12},
                                        {"id", 99},
                                        {"status", 1},
                                        {"owner", Dictionary{{"name", "张先生"},
                                                             {"id", "3"},
                                                             {"dentify_card_number", "3101"},
                                                             {"identify_card_number", "wrong key"},
                                                             {"latitude", 31.5},
                                                             {"phone", 138}}}});
  ASSERT_NE(order, nullptr);
  EXPECT_TRUE(order->order_id().isInteger());
  EXPECT_EQ(order->order_id(), Value(88));
  EXPECT_EQ(order->owner_id, Value(7));
  EXPECT_EQ(order->order_type, Value("1"));
  // total_cost is kept in single precision, yet its description still prints 86.55.
  EXPECT_TRUE(order->total_cost.isSinglePrecision());
  EXPECT_EQ(order->total_cost.description(), "86.55");
  EXPECT_EQ(order->starting_latitude, Value::ofFloat(31.2304F));
  EXPECT_EQ(order->starting_address, Value("人民广场"));
  EXPECT_TRUE(order->remark.isAbsent()) << "a text field that holds no text is left empty";
  EXPECT_TRUE(order->id.isAbsent());
  EXPECT_TRUE(order->status.isAbsent());
  const auto owner = order->owner.objectAs<Owner>();
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->name, Value("张先生"));
  EXPECT_EQ(owner->id, Value(3));
  // The owner's card number comes from the key dentify_card_number; the payload's
  // identify_card_number key is ignored.
  EXPECT_EQ(owner->identify_card_number, Value("3101"));
  EXPECT_EQ(owner->latitude, Value::ofFloat(31.5F));
  // A number where the phone text belongs leaves phone absent.
  EXPECT_TRUE(owner->phone.isAbsent());
  EXPECT_TRUE(owner->rating.isAbsent());
}

struct NullCase {
  // A payload key set to null and the Order member, as a pointer to member, that must then read 0.
  std::string name;
  const char* key;
  Value Order::*member;
};

class BroadcastNullTest : public ::testing::TestWithParam<NullCase> {};

TEST_P(BroadcastNullTest, ANullNumberReadsZero) {
  Dictionary payload{{"order_id", 1}};
  payload.set(GetParam().key, Value::null);
  const auto order = BroadcastOrder::orderWithPayload(payload);
  ASSERT_NE(order, nullptr);
  // Reads the chosen member through the pointer to member.
  EXPECT_EQ((*order).*GetParam().member, Value(0));
}

// Every numeric field, and order_type as well, reads 0 from a null.
INSTANTIATE_TEST_SUITE_P(
    Fields, BroadcastNullTest,
    ::testing::Values(NullCase{"EstimateDistance", "estimate_distance", &Order::estimate_distance},
                      NullCase{"TotalCost", "total_cost", &Order::total_cost},
                      NullCase{"TimeCost", "time_cost", &Order::time_cost},
                      NullCase{"EstimateTime", "estimate_time", &Order::estimate_time},
                      NullCase{"OtherFee", "other_fee", &Order::other_fee},
                      NullCase{"OrderType", "order_type", &Order::order_type}),
    CaseName());

TEST(BroadcastOrderTest, NothingInAPayloadBreaksIt) {
  // An empty payload or a null order_id makes no order; a list as order_id reads 0 but still makes
  // one, owner text gives an empty Owner, and dictionaries or lists where numbers or text belong
  // read 0 or absent.
  EXPECT_EQ(BroadcastOrder::orderWithPayload({}), nullptr);
  EXPECT_EQ(BroadcastOrder::orderWithPayload({{"order_id", Value::null}}), nullptr);
  const auto order = BroadcastOrder::orderWithPayload({{"order_id", List{1}},
                                                       {"owner", "张先生"},
                                                       {"total_cost", Dictionary{}},
                                                       {"type", List{}},
                                                       {"starting_address", Dictionary{{"a", 1}}}});
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->order_id(), Value(0));
  ASSERT_NE(order->owner.objectAs<Owner>(), nullptr);
  EXPECT_TRUE(order->owner.objectAs<Owner>()->name.isAbsent());
  EXPECT_EQ(order->total_cost, Value(0));
  EXPECT_EQ(order->type, Value(0));
  EXPECT_TRUE(order->starting_address.isAbsent());
}

}  // namespace
}  // namespace dispatch::test
