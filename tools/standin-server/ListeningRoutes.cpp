/*
 * Handles the listening screen's requests against the shared DispatchState. They read and flip the
 * driver's duty flag, poll his open orders and those on offer, and grab an offered order. An order
 * is on offer while its status is kPosted and no walker holds it. respondOrder ends that by
 * writing the driver's id and status 2, so when two drivers grab one order only the first
 * succeeds. The walker paths refuse with kLoginExpired without a signed-in driver, while
 * "/standin/offer-order" adds an order for a scenario and needs no driver.
 */
#include "tools/standin-server/ListeningRoutes.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormat.h"
#include "tools/standin-server/DemoData.h"
#include "tools/standin-server/FreightTripRoutes.h"
#include "tools/standin-server/OrderRoutes.h"
#include "tools/standin-server/ReportRoutes.h"
#include "tools/standin-server/Tariff.h"

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace standin {
namespace {

constexpr std::int64_t kOnDuty = 1;
constexpr std::int64_t kPosted = 1;
// A driver's order is open from its acceptance until it reaches its destination.
constexpr std::int64_t kFirstOpenStatus = 2;
constexpr std::int64_t kLastOpenStatus = 6;
// What "/standin/offer-order" lets a scenario choose about the new order, beside its way
// ("estimate_distance") and tip ("other_fee"), from which the order is priced.
constexpr const char* kOfferedFields[] = {"starting_address", "destination_address", "remark",
                                          "type"};

std::string timeText(platform::Date date) {
  return platform::DateFormat::format(date, DemoData::kTimePattern);
}

bool isOnOffer(const Dictionary& order) {
  return order["status"].integerValue() == kPosted && order["walker_id"].integerValue() == 0;
}

ScriptedReply checkState(DispatchState& state, const Dictionary& form) {
  const Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  return success(Dictionary{{"is_active", driver->walker["is_active"]}});
}

ScriptedReply toggleState(DispatchState& state, const Dictionary& form) {
  Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  // Any value other than kOnDuty, a missing one included, counts as off duty, so the toggle lands
  // on 0 or 1.
  const int flipped = driver->walker["is_active"].integerValue() == kOnDuty ? 0 : 1;
  driver->walker.set("is_active", flipped);
  return success(Dictionary{{"is_active", flipped}});
}

ScriptedReply availableOrders(DispatchState& state, const Dictionary& form) {
  const Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  List yours;
  for (const Value& order : state.ordersOf(driver->id())) {
    const std::int64_t status = order["status"].integerValue();
    // Statuses 2 through 6 count as the driver's open orders, and only their ids are listed.
    if (status >= kFirstOpenStatus && status <= kLastOpenStatus) yours.push_back(order["id"]);
  }
  List offered;
  // An off-duty driver is shown no offers, though his own open orders are still listed.
  if (driver->walker["is_active"].integerValue() == kOnDuty) {
    for (const Dictionary& order : state.orders) {
      if (isOnOffer(order)) offered.emplace_back(order);
    }
  }
  return success(Dictionary{{"your_orders", yours}, {"orders", offered}});
}

ScriptedReply respondOrder(DispatchState& state, const Dictionary& form) {
  const Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  Dictionary* order = state.orderWithId(form["order_id"].integerValue());
  if (order == nullptr) return refusal(kNoSuchOrder);
  // A known order that is no longer on offer, such as one another driver took first, gets
  // kWrongOrderState.
  if (!isOnOffer(*order)) return refusal(kWrongOrderState);
  order->set("walker_id", driver->id());
  order->set("status", 2);
  order->set("walker_accepted_at", timeText(platform::SystemClock().now()));
  return success();
}

// The form's field when it names a figure that is not negative; the order's own without it;
// none for anything else.
std::optional<double> figureOf(const Dictionary& form, const Dictionary& order, const char* key) {
  // A field the form leaves out falls back to the value the order already has from DemoData.
  if (!form.contains(key)) return order[key].doubleValue();
  const std::optional<double> given = numberOf(form[key]);
  // A figure below zero, or one numberOf cannot read, makes the whole offer fail with 400.
  if (!given || *given < 0) return std::nullopt;
  return given;
}

ScriptedReply offerOrder(DispatchState& state, const Dictionary& form) {
  std::int64_t id = DemoData::kFirstOfferedOrderId;
  // The new id is one more than the largest stored, but never below kFirstOfferedOrderId: with
  // stored ids 161 and 170 and a smaller first id, the new order gets 171.
  for (const Dictionary& order : state.orders) id = std::max(id, order["id"].integerValue() + 1);
  Dictionary order = DemoData::offeredOrder(id, timeText(platform::SystemClock().now()));
  for (const char* field : kOfferedFields) {
    // Only the fields the form names replace DemoData's defaults.
    if (form.contains(field)) order.set(field, form[field]);
  }
  // Any "three_stops" that boolValue reads as true gives three stops; otherwise the order goes
  // straight to its destination.
  if (form["three_stops"].boolValue()) {
    DemoData::addThreeStops(order);
  } else {
    DemoData::addDirectStop(order);
  }
  const std::optional<double> kilometres = figureOf(form, order, "estimate_distance");
  const std::optional<double> tip = figureOf(form, order, "other_fee");
  if (!kilometres || !tip) {
    return ScriptedReply::json(
        Dictionary{{"error", "estimate_distance and other_fee are numbers, not negative"}}, 400);
  }
  // Nothing is stored until both figures pass, so a 400 leaves the list of orders unchanged.
  Tariff::priceOrder(order, *kilometres, *tip);
  state.orders.push_back(order);
  return success(Dictionary{{"order_id", id}});
}

}  // namespace

void addListeningRoutes(Routes& routes) {
  routes.emplace("/walker/check-state", checkState);
  routes.emplace("/walker/toggle-state", toggleState);
  routes.emplace("/walker/available-orders", availableOrders);
  routes.emplace("/walker/respond-order", respondOrder);
  routes.emplace("/standin/offer-order", offerOrder);
}

}  // namespace standin
