/*
 * Provides the shared guard for driver trip requests. It checks the session first, then ownership
 * of the order, then the order's state, and calls the change only when all three pass.
 */
#include "tools/standin-server/DriverStep.h"

#include <algorithm>

#include "tools/standin-server/OrderRoutes.h"

using platform::Dictionary;

namespace standin {

Dictionary* driversOrder(DispatchState& state, const Driver& driver, const Dictionary& form) {
  Dictionary* order = state.orderWithId(form["order_id"].integerValue());
  // An unknown order and another driver's order both come back as null, so callers cannot tell one
  // from the other.
  if (order == nullptr || (*order)["walker_id"].integerValue() != driver.id()) return nullptr;
  return order;
}

ScriptedReply driverStep(DispatchState& state, const Dictionary& form,
                         std::initializer_list<int> states, const DriverStepChange& change) {
  Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  Dictionary* order = driversOrder(state, *driver, form);
  if (order == nullptr) return refusal(kNoSuchOrder);
  // Status is matched exactly against the list. With states {2, 3}, an order in status 4 is
  // refused with kWrongOrderState.
  if (std::ranges::find(states, (*order)["status"].integerValue()) == states.end()) {
    return refusal(kWrongOrderState);
  }
  return change(*driver, *order);
}

}  // namespace standin
