/*
 * Builds the JSON text of an available-orders reply out of platform Values and maps it the way the
 * application does. Every order is derived from its index n, so the same count always yields the
 * same bytes. mappedOrders chains the steps: availableOrdersReply writes the text, Json::parse
 * reads it back, and mapAvailableOrders turns it into Order objects. Nothing is cached between
 * calls.
 */
#include "bench/SampleOrders.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "app/model/ObjClass.h"
#include "app/net/ResponseModel.h"
#include "platform/foundation/Json.h"

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace SampleOrders {
namespace {

constexpr std::string_view kAddresses[] = {"上海市黄浦区人民广场", "上海虹桥火车站",
                                           "浦东国际机场T2航站楼", "徐汇区漕河泾开发区"};

// Only the day and minute vary with n. For example, n = 30 gives day 30 % 28 + 1 = 3 and minute
// 30, so consecutive n give distinct, increasing minutes within an hour.
std::string dateText(std::size_t n) {
  const auto day = static_cast<int>(n % 28 + 1);
  const auto minute = static_cast<int>(n % 60);
  char text[32];
  std::snprintf(text, sizeof text, "2015-06-%02d 10:%02d:00", day, minute);
  return text;
}

Value address(std::size_t n) {
  // Cycles through the four addresses, so n and n + 4 share an address.
  return Value(std::string(kAddresses[n % std::size(kAddresses)]));
}

// Both bills of an order carry the order's id as their own id and order_id. The updated time is
// one step of n after the created time.
Dictionary bill(std::int64_t id, std::size_t n) {
  return {{"id", id},
          {"order_id", id},
          {"base_miles", 5},
          {"base_price", 30},
          {"created_at", dateText(n)},
          {"distance", 17.5},
          {"distance_cost", 42.5},
          {"free_loading_minute", 20},
          {"loading_cost", 0},
          {"loading_time", 0},
          {"loading_time_unit", 10},
          {"other_fee", 5},
          {"owner_id", 7},
          {"price_per_kilometer", 3},
          {"price_per_loading_time_unit", 10},
          {"price_per_minute", 1},
          {"remark", "搬运两件家具，请带推车"},
          {"time_cost", 12},
          {"total", 77.5},
          {"updated_at", dateText(n + 1)},
          {"walker_id", 1},
          {"walking_time", 35}};
}

Dictionary owner(std::size_t n) {
  return {{"id", 7},
          {"name", "张先生"},
          {"phone", "13700000000"},
          {"address", address(n)},
          {"city", "上海"},
          {"created_at", dateText(n)},
          {"latitude", 31.2304},
          {"longitude", 121.4737},
          {"portrait", "http://storage.varlo.example/owner/7.jpg"},
          {"rating", 4.8}};
}

Dictionary walker() {
  return {{"id", 1},
          {"name", "王师傅"},
          {"phone", "13800000000"},
          {"car_num", "沪A12345"},
          {"type", 1},
          {"rating", 4.9},
          {"latitude", 31.2304},
          {"longitude", 121.4737},
          {"portrait", "http://storage.varlo.example/walker/1.jpg"}};
}

List batchOrders(std::int64_t orderId, std::size_t n) {
  List stops;
  for (int sequence = 1; sequence <= 3; ++sequence) {
    // Stop ids are the order id times ten plus the sequence, so order 1005 gets stops 10051, 10052
    // and 10053. Each stop's address shifts with its sequence.
    stops.emplace_back(Dictionary{{"id", orderId * 10 + sequence},
                                  {"order_id", orderId},
                                  {"sequence", sequence},
                                  {"destination_address", address(n + sequence)},
                                  {"destination_latitude", 31.19},
                                  {"destination_longitude", 121.32},
                                  {"distance", 4.2},
                                  {"receiver_name", "李女士"},
                                  {"receiver_phone", 13600000000LL},
                                  {"status", 1}});
  }
  return stops;
}

// Order types 1 (freight) and 10 (reward) and states 1 to 9, so that the resume conditions find
// rows of every kind.
Dictionary order(std::size_t n) {
  // Ids start at 1000. For example, n = 8 gives id 1008, order type 10 (8 % 4 == 0), status 8 % 9
  // + 1 = 9 and an award of 20 (8 % 8 == 0). n = 4 is also a reward order, with status 5 but no
  // award.
  const auto id = static_cast<std::int64_t>(1000 + n);
  const bool reward = n % 4 == 0;
  return {{"id", id},
          {"order_type", reward ? 10 : 1},
          {"type", 1},
          {"status", static_cast<int>(n % 9 + 1)},
          {"created_at", dateText(n)},
          {"updated_at", dateText(n + 2)},
          {"order_broadcast_at", dateText(n)},
          {"order_start_time", dateText(n + 3)},
          {"starting_address", address(n)},
          {"starting_latitude", 31.2304},
          {"starting_longitude", 121.4737},
          {"destination_address", address(n + 1)},
          {"destination_latitude", 31.1942},
          {"destination_longitude", 121.3203},
          {"estimate_distance", 17.5},
          {"estimate_time", 40},
          {"base_price", 30},
          {"distance_cost", 42.5},
          {"time_cost", 12},
          {"other_fee", 5},
          {"total_cost", 77.5},
          {"award_price", reward && n % 8 == 0 ? 20 : 0},
          {"payment_mode", 1},
          {"payment_status", 0},
          {"owner_id", 7},
          {"owner_confirmed", 1},
          {"walker_id", 1},
          {"rating", 5},
          {"remark", "小区门口等，电话联系"},
          {"voice", ""},
          {"picture", ""},
          {"bill", bill(id, n)},
          {"estimate_bill", bill(id, n + 1)},
          {"owner", owner(n)},
          {"walker", walker()},
          {"walk_locations", List()},
          {"batch_orders", batchOrders(id, n)}};
}

}  // namespace

std::string availableOrdersReply(std::size_t count) {
  List orders;
  orders.reserve(count);
  for (std::size_t n = 0; n < count; ++n) orders.emplace_back(order(n));
  // "your_orders" always holds the same two ids, whatever the count.
  const Dictionary data{{"your_orders", List{Value(1001), Value(1002)}},
                        {"orders", std::move(orders)}};
  return platform::Json::write(Dictionary{{"success", 1}, {"data", data}});
}

Value mapAvailableOrders(const Value& reply) {
  // Stays a default Value unless the mapping calls the callback. The callback keeps only its first
  // argument, the mapped list.
  Value mapped;
  ResponseModel::initWithBacicArrayMixedAttributes(
      reply, {ObjClass::array(), ObjClass::of<Order>()}, {"your_orders", "orders"},
      [&mapped](Value list, Value) { mapped = std::move(list); }, {});
  return mapped;
}

std::vector<std::shared_ptr<Order>> mappedOrders(std::size_t count) {
  const Value mapped =
      mapAvailableOrders(platform::Json::parse(availableOrdersReply(count)).value_or(Value()));
  std::vector<std::shared_ptr<Order>> orders;
  // Element 1 of the mapped list holds the Orders; element 0 is "your_orders".
  for (const Value& entry : mapped.at(1).list()) orders.push_back(entry.objectAs<Order>());
  return orders;
}

}  // namespace SampleOrders
