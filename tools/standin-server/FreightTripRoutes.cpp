/*
 * Registers the freight trip routes. Driver requests go through driverStep, which checks the
 * session, ownership and state before changing the order's "status" and its stops. The scenario's
 * "/standin/" paths instead take any order by id without a session or a state check. The status
 * codes 3 to 7 and the negative cancellations form the order's life cycle. walk-completed also
 * stores the bill from Tariff::agreedBill.
 */
#include "tools/standin-server/FreightTripRoutes.h"

#include <functional>
#include <initializer_list>
#include <utility>

#include "tools/standin-server/Tariff.h"

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace standin {
namespace {

constexpr int kLoadingStarted = 4;
constexpr int kStarted = 5;
constexpr int kCompleted = 7;
constexpr int kCancelledByDriver = -1;
constexpr int kCancelledByOwner = -3;

// A request of the signed-in driver about one of his orders in one of the states (DriverStep):
// `change` makes the reply from the order it may change.
ScriptedReply onDriversOrder(DispatchState& state, const Dictionary& form,
                             std::initializer_list<int> states,
                             const std::function<ScriptedReply(Dictionary& order)>& change) {
  // Adapts driverStep's change, which also takes the driver, to the one-argument form these routes
  // use.
  return driverStep(state, form, states,
                    [&change](Driver&, Dictionary& order) { return change(order); });
}

void deliverAllStops(Dictionary& order) {
  List stops = order["batch_orders"].list();
  for (Value& stop : stops) {
    if (stop.isDictionary()) stop.mutableDictionary().set("status", 1);
  }
  // The stop list is changed as a local list and then written back into the order as a whole.
  order.set("batch_orders", std::move(stops));
}

ScriptedReply walkStarted(DispatchState& state, const Dictionary& form) {
  // Both the state before loading (3) and loading started (4) may start the trip.
  return onDriversOrder(state, form, {3, kLoadingStarted}, [](Dictionary& order) {
    order.set("status", kStarted);
    return success();
  });
}

ScriptedReply walkCompleted(DispatchState& state, const Dictionary& form) {
  return onDriversOrder(state, form, {kStarted}, [](Dictionary& order) {
    order.set("status", kCompleted);
    deliverAllStops(order);
    // The bill is stored in the order before the reply, so later reads of the order carry it. The
    // reply's "order" already shows status 7 and the delivered stops.
    const Dictionary bill = Tariff::agreedBill(order);
    order.set("bill", bill);
    return success(Dictionary{{"bill", bill}, {"order", order}});
  });
}

ScriptedReply orderTerminated(DispatchState& state, const Dictionary& form) {
  // The driver may cancel from any state from 2 up to started (5), but not once completed.
  return onDriversOrder(state, form, {2, 3, 4, kStarted}, [&form](Dictionary& order) {
    order.set("status", kCancelledByDriver);
    order.set("cancel_reason", form["remark"]);
    return success();
  });
}

// A scenario's change of the order named by the form.
ScriptedReply onOrder(DispatchState& state, const Dictionary& form,
                      const std::function<void(Dictionary& order)>& change) {
  // No session or state is checked here: these paths act for the scenario on any order.
  Dictionary* order = state.orderWithId(form["order_id"].integerValue());
  if (order == nullptr) {
    return ScriptedReply::json(Dictionary{{"error", "no such order"}}, 404);
  }
  change(*order);
  // The reply holds the whole order after the change.
  return success(*order);
}

ScriptedReply loadingStarted(DispatchState& state, const Dictionary& form) {
  // Sets status 4 whatever the order's current state.
  return onOrder(state, form, [](Dictionary& order) { order.set("status", kLoadingStarted); });
}

ScriptedReply ownerConfirm(DispatchState& state, const Dictionary& form) {
  return onOrder(state, form, [](Dictionary& order) { order.set("owner_confirmed", 1); });
}

ScriptedReply stopDelivered(DispatchState& state, const Dictionary& form) {
  return onOrder(state, form, [](Dictionary& order) {
    List stops = order["batch_orders"].list();
    for (Value& stop : stops) {
      // Only the first dictionary stop not yet delivered changes. When every stop is delivered,
      // the list is written back unchanged.
      if (!stop.isDictionary() || stop["status"].integerValue() == 1) continue;
      stop.mutableDictionary().set("status", 1);
      break;
    }
    order.set("batch_orders", std::move(stops));
  });
}

ScriptedReply ownerCancel(DispatchState& state, const Dictionary& form) {
  return onOrder(state, form, [&form](Dictionary& order) {
    order.set("status", kCancelledByOwner);
    order.set("remark", form["remark"]);
  });
}

}  // namespace

// emplace keeps an earlier registration of the same path, so these take effect only for paths no
// earlier area added.
void addFreightTripRoutes(Routes& routes) {
  routes.emplace("/walker/walk-started", walkStarted);
  routes.emplace("/walker/walk-completed", walkCompleted);
  routes.emplace("/walker/order-terminated", orderTerminated);
  routes.emplace("/standin/loading-started", loadingStarted);
  routes.emplace("/standin/owner-confirm", ownerConfirm);
  routes.emplace("/standin/stop-delivered", stopDelivered);
  routes.emplace("/standin/owner-cancel", ownerCancel);
}

}  // namespace standin
