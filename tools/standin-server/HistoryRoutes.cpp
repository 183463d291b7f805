/*
 * Builds the replies for a driver's past orders and for an order's route, all from the shared
 * DispatchState. Each handler first finds the driver and refuses with kLoginExpired when there is
 * none. The walker paths find him through signedIn. The owner path instead compares the form's
 * token with each known driver's. History records are copies of the stored orders, so the owner,
 * update time and bill set on them never reach the state.
 */
#include "tools/standin-server/HistoryRoutes.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/foundation/DateFormat.h"
#include "tools/standin-server/DemoData.h"
#include "tools/standin-server/ServedOrders.h"

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace standin {
namespace {

// Whole minutes from the walk's start to its completion; 0 when either is unknown.
std::int64_t walkingMinutes(const Dictionary& order) {
  const auto started =
      platform::DateFormat::parse(textOf(order["walk_started_at"]), DemoData::kTimePattern);
  const auto ended =
      platform::DateFormat::parse(textOf(order["walk_completed_at"]), DemoData::kTimePattern);
  // A time that is missing or fails to parse, or a completion before the start, gives 0 rather
  // than a negative span.
  if (!started || !ended || *ended < *started) return 0;
  // The difference is divided by 60 and rounded to the nearest whole, with halves away from zero:
  // a span of 150 gives 2.5 and so 3.
  return static_cast<std::int64_t>(std::llround((*ended - *started) / 60));
}

Dictionary historyBill(const Dictionary& order) {
  // An order without a dictionary "bill" gets an empty one, and walkerHistory sends that as null.
  Dictionary bill = order["bill"].isDictionary() ? order["bill"].dictionary() : Dictionary();
  if (bill.empty()) return bill;
  // A bill that already names its walking time keeps it; only a missing one is computed from the
  // order's times.
  if (!bill.contains("walking_time")) bill.set("walking_time", walkingMinutes(order));
  return bill;
}

ScriptedReply walkerHistory(DispatchState& state, const Dictionary& form) {
  const Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  List records;
  for (const Value& order : state.ordersOf(driver->id())) {
    // Orders still open or on offer are left out; only those ServedOrders calls finished or
    // cancelled become records.
    if (!ServedOrders::isFinished(order) && !ServedOrders::isCancelled(order)) continue;
    Dictionary record = order.dictionary();
    record.set("owner", state.ownerOf(record));
    record.set("updated_at", ServedOrders::updatedAt(order));
    const Dictionary bill = historyBill(record);
    record.set("bill", bill.empty() ? Value(Value::null) : Value(bill));
    records.emplace_back(std::move(record));
  }
  return success(Dictionary{{"orders", std::move(records)}});
}

List straightRoute(const Dictionary& order) {
  const double fromLatitude = order["starting_latitude"].doubleValue();
  const double fromLongitude = order["starting_longitude"].doubleValue();
  const double toLatitude = order["destination_latitude"].doubleValue();
  const double toLongitude = order["destination_longitude"].doubleValue();
  List points;
  for (int i = 0; i < kStraightRoutePoints; ++i) {
    // f runs from 0 to 1 in equal steps, so the first point is the start and the last the
    // destination; with 6 points the steps are fifths.
    const double f = static_cast<double>(i) / (kStraightRoutePoints - 1);
    points.emplace_back(
        Dictionary{{"latitude", fromLatitude + (toLatitude - fromLatitude) * f},
                   {"longitude", fromLongitude + (toLongitude - fromLongitude) * f}});
  }
  return points;
}

ScriptedReply track(DispatchState& state, const Dictionary& form) {
  const Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  const Dictionary* order = state.orderWithId(form["order_id"].integerValue());
  // Another driver's order gets the same refusal as an unknown id.
  if (order == nullptr || (*order)["walker_id"].integerValue() != driver->id()) {
    return refusal(kUnknownOrder);
  }
  const Value& recorded = (*order)["walk_locations"];
  return success(
      Dictionary{{"locations", recorded.isList() ? recorded.list() : straightRoute(*order)}});
}

ScriptedReply ownerHistory(DispatchState& state, const Dictionary& form) {
  const std::string token = textOf(form["token"]);
  const Driver* driver = nullptr;
  for (const Driver& known : state.drivers) {
    // An empty token matches no one. Every driver is checked, so when two share a token the later
    // one in the list is taken.
    if (!token.empty() && known.walker["token"].description() == token) driver = &known;
  }
  if (driver == nullptr) return refusal(kLoginExpired);
  List orders;
  for (const Value& order : state.ordersOf(driver->id())) {
    Dictionary record = order.dictionary();
    // Only the driver's id, name and portrait are attached to the record.
    record.set("walker", Dictionary{{"id", driver->id()},
                                    {"name", driver->walker["name"]},
                                    {"portrait", driver->walker["portrait"]}});
    record.set("owner", state.ownerOf(record));
    orders.emplace_back(std::move(record));
  }
  return success(Dictionary{{"orders", std::move(orders)}});
}

}  // namespace

void addHistoryRoutes(Routes& routes) {
  routes.emplace("//walker/history", walkerHistory);
  routes.emplace("/walker/track", track);
  routes.emplace("/owner/history", ownerHistory);
}

}  // namespace standin
