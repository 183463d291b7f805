#include "tools/standin-server/DemoData.h"

#include <utility>

#include "platform/foundation/DateFormat.h"
#include "tools/standin-server/Tariff.h"

using platform::Dictionary;

namespace standin::DemoData {

// Every driver shares these fixed fields; only the id, phone and name vary, and the token is
// derived from the id by tokenFor.
Dictionary walkerRecord(std::int64_t id, std::string phone, std::string name) {
  return {{"id", id},
          {"phone", std::move(phone)},
          {"name", std::move(name)},
          {"email", ""},
          {"portrait", ""},
          {"type", 1},
          {"car_num", "沪A12345"},
          {"current_address", "上海市黄浦区人民广场"},
          {"is_active", 0},
          {"is_approved", 1},
          {"is_available", 1},
          {"balance", 128.5},
          {"locale_id", 1},
          {"car_type_description", "小面包"},
          {"created_at", "2015-05-01 09:00:00"},
          {"token", tokenFor(id)}};
}

// walker_id 0 means no driver yet; callers set it when assigning the order. Pricing comes last so
// it sees the finished fields.
Dictionary freightOrder(std::int64_t id, int status, std::string createdAt) {
  Dictionary order{{"id", id},
                   {"order_type", 1},
                   {"type", 1},
                   {"status", status},
                   {"created_at", std::move(createdAt)},
                   {"starting_address", "上海市黄浦区人民广场"},
                   {"starting_latitude", 31.2304},
                   {"starting_longitude", 121.4737},
                   {"destination_address", "上海虹桥火车站"},
                   {"destination_latitude", 31.1942},
                   {"destination_longitude", 121.3203},
                   {"payment_mode", 1},
                   {"owner_id", 7},
                   {"walker_id", 0},
                   {"award_price", 0}};
  Tariff::priceOrder(order, kDirectKilometres, kTip);
  return order;
}

// Starts from a full driver record with an empty name and then overrides or removes the fields a
// completed profile would have; "locale_id" is removed outright rather than emptied.
Dictionary newcomerRecord(std::int64_t id, std::string phone) {
  Dictionary walker = walkerRecord(id, std::move(phone), "");
  walker.set("is_approved", 0);
  walker.set("car_num", "");
  walker.set("car_type_description", "");
  walker.set("balance", 0);
  walker.remove("locale_id");
  return walker;
}

namespace {

// The receiver at Hongqiao station, where every order of the data set ends.
constexpr const char* kLastReceiver = "周先生";
// Stored as an integer, like every stop's receiver_phone.
constexpr std::int64_t kLastReceiverPhone = 13911110003;

Dictionary stop(int sequence, std::string from, std::string to, double latitude, double longitude,
                std::string receiver, std::int64_t phone) {
  // Stop ids are 1000 plus the sequence, so the stops are 1001, 1002 and 1003; status 0 means not
  // delivered.
  return {{"id", 1000 + sequence},
          {"sequence", sequence},
          {"starting_address", std::move(from)},
          {"destination_address", std::move(to)},
          {"destination_latitude", latitude},
          {"destination_longitude", longitude},
          {"receiver_name", std::move(receiver)},
          {"receiver_phone", phone},
          {"status", 0}};
}

// The stops, none delivered, each naming its order.
void setStops(Dictionary& order, platform::List stops) {
  // Each entry must hold a dictionary, since mutableDictionary is used to stamp the order's id
  // into it.
  for (platform::Value& entry : stops) entry.mutableDictionary().set("order_id", order["id"]);
  order.set("batch_orders", std::move(stops));
}

Dictionary notApproved(Dictionary walker) {
  walker.set("is_approved", 0);
  return walker;
}

}  // namespace

Dictionary threeStopOrder(std::int64_t id, int status, std::string createdAt) {
  Dictionary order = freightOrder(id, status, std::move(createdAt));
  order.set("owner", Dictionary{{"id", 7}, {"name", "赵先生"}, {"phone", "13700000007"}});
  order.set("remark", "易碎品，轻拿轻放");
  addThreeStops(order);
  return order;
}

// The order is repriced for the three-stop distance, passing its current "other_fee" as the tip,
// so an order already priced keeps that fee.
void addThreeStops(Dictionary& order) {
  order.set("owner_confirmed", 0);
  setStops(
      order,
      {stop(1, "上海市黄浦区人民广场", "上海市静安寺", 31.2231, 121.4454, "陈先生", 13911110001),
       stop(2, "上海市静安寺", "上海市徐家汇", 31.1950, 121.4370, "刘女士", 13911110002),
       stop(3, "上海市徐家汇", "上海虹桥火车站", 31.1942, 121.3203, kLastReceiver,
            kLastReceiverPhone)});
  Tariff::priceOrder(order, kThreeStopKilometres, order["other_fee"].doubleValue());
}

// The single stop reuses the order's own start, destination and coordinates, so it must be called
// after those are final.
void addDirectStop(Dictionary& order) {
  setStops(
      order,
      {stop(1, order["starting_address"].description(), order["destination_address"].description(),
            order["destination_latitude"].doubleValue(),
            order["destination_longitude"].doubleValue(), kLastReceiver, kLastReceiverPhone)});
}

Dictionary offeredOrder(std::int64_t id, std::string createdAt) {
  // createdAt is copied here because it is used once more for order_start_time.
  Dictionary order = freightOrder(id, 1, createdAt);
  order.set("order_start_time", std::move(createdAt));
  order.set("remark", "两箱水果，小心轻放");
  order.set("owner_confirmed", 0);
  order.set("owner",
            Dictionary{{"id", 7}, {"name", "张先生"}, {"phone", "13500000000"}, {"portrait", ""}});
  return order;
}

// The type is changed before the second pricing because the tariff depends on the car type;
// acceptedAt is copied twice and moved only at its last use.
Dictionary passengerOrder(std::int64_t id, int status, std::string acceptedAt) {
  Dictionary order = freightOrder(id, status, acceptedAt);
  order.set("type", kPassengerCar);
  order.set("order_start_time", acceptedAt);
  order.set("walker_accepted_at", std::move(acceptedAt));
  order.set("owner", Dictionary{{"id", 8},
                                {"name", "刘女士"},
                                {"phone", "13500000008"},
                                {"portrait", ""},
                                {"rating", 4}});
  Tariff::priceOrder(order, kDirectKilometres, kTip);
  return order;
}

// The award replaces the way-based estimate: the estimate fields are removed and base_price and
// total_cost both become the award, so rewardOrder(181, 4, 0) prices at 0 throughout.
Dictionary rewardOrder(std::int64_t id, int status, double award) {
  Dictionary order = freightOrder(id, status, "2015-06-02 09:00:00");
  order.set("order_type", 10);
  order.set("award_price", award);
  // Paid its award, not by the way: no estimate, and the award is its one price.
  for (const char* key : {"estimate_distance", "distance_cost", "time_cost", "estimate_bill"}) {
    order.remove(key);
  }
  order.set("base_price", award);
  order.set("other_fee", 0);
  order.set("total_cost", award);
  return order;
}

std::string timeText(platform::Date at) {
  return platform::DateFormat::format(at, kTimePattern);
}

namespace {

// Five minutes, in seconds: 300.
constexpr platform::TimeInterval kAcceptedBeforeStart = 5 * 60;

// The drivers of a passenger-style order and of the two kinds of reward order, each with his
// order.
void addTripDrivers(DispatchState& state) {
  Dictionary passengerDriver = walkerRecord(16, "13716000000", "吴师傅");
  passengerDriver.set("type", kPassengerCar);
  // The accepted time is taken from the clock at start, so the ride is always five minutes old
  // when the server comes up.
  const Dictionary ride =
      passengerOrder(161, 3, timeText(platform::SystemClock().now() - kAcceptedBeforeStart));
  const std::pair<Driver, Dictionary> drivers[] = {
      {{.password = "123456", .walker = passengerDriver}, ride},
      {{.password = "123456", .walker = walkerRecord(17, "13717000000", "郑师傅")},
       rewardOrder(171, 4, 12.5)},
      {{.password = "123456", .walker = walkerRecord(18, "13718000000", "冯师傅")},
       rewardOrder(181, 4, 0)},
  };
  // Each order is copied so its walker_id can be set to its driver's id before it is stored.
  for (const auto& [driver, order] : drivers) {
    Dictionary owned = order;
    owned.set("walker_id", driver.id());
    state.orders.push_back(std::move(owned));
    state.drivers.push_back(driver);
  }
  // Only the ride's owner is added; the reward orders keep owner 7 from freightOrder, who is
  // already listed.
  state.owners.push_back(ride["owner"].dictionary());
}

}  // namespace

DispatchState initialState() {
  DispatchState state;
  // Only the first driver carries an account, the one withdrawals are paid to.
  state.drivers = {
      {.password = "123456",
       .walker = walkerRecord(1, "13800000000", "王师傅"),
       .account = {{"alipay_account", "wang@example.com"}, {"account_name", "王师傅"}}},
      {.password = "123456", .walker = walkerRecord(2, "13900000000", "李师傅")},
      {.password = "123456", .walker = walkerRecord(3, "13300000000", "赵师傅")},
      {.password = "123456", .walker = notApproved(walkerRecord(4, "13200000000", "钱师傅"))},
      {.password = "123456", .walker = newcomerRecord(5, "13600000000")},
  };
  // The bill is computed after pricing, because agreedBill reads the order's price fields.
  Dictionary finished = freightOrder(100, 8, "2015-05-20 15:30:00");
  finished.set("bill", Tariff::agreedBill(finished));
  finished.set("walk_started_at", "2015-05-20 15:45:00");
  finished.set("walk_completed_at", "2015-05-20 16:20:00");
  // The loop takes each order by value so walker_id 1 can be set on the copy that is stored.
  for (Dictionary order : {threeStopOrder(101, 4, "2015-06-01 10:00:00"), finished}) {
    order.set("walker_id", 1);
    state.orders.push_back(std::move(order));
  }
  state.owners = {
      {{"id", 7}, {"name", "赵先生"}, {"phone", "13700000007"}, {"portrait", ""}, {"rating", 4}}};
  state.announcements = {
      {{"id", 1},
       {"title", "春节期间服务安排"},
       {"abstract", "春节期间平台照常接单，请司机师傅合理安排出车。"},
       {"content", "春节期间平台照常接单。订单较多时请注意行车安全，按时到达装货地点。"},
       {"status", 0},
       {"icon", ""},
       {"created_at", "2016-01-20 09:00:00"},
       {"updated_at", "2016-01-20 09:00:00"}},
      {{"id", 2},
       {"title", "提现到账时间调整"},
       {"abstract", "提现申请审核通过后一个工作日内到账。"},
       {"content", "自3月1日起，提现申请审核通过后一个工作日内到账，节假日顺延。"},
       {"status", 0},
       {"icon", ""},
       {"created_at", "2016-03-01 08:30:00"},
       {"updated_at", "2016-03-01 08:30:00"}},
  };
  // Must run after the assignments to drivers and owners above, which would discard anything
  // appended earlier.
  addTripDrivers(state);
  return state;
}

}  // namespace standin::DemoData
