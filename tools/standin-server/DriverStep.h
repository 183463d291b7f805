// DriverStep: a step the signed-in driver takes on one of his orders, as the trip routes share it:
// the form's "walker_id" and "token" must be a driver's ("4003" otherwise), its "order_id" one of
// his orders (kNoSuchOrder otherwise, as for an unknown one) in one of the given states
// (kWrongOrderState otherwise); then `change` makes the answer from the driver and the order it may
// change.
//
//   routes.emplace("/walker/walker-arrived", [](DispatchState& state, const Dictionary& form) {
//     return driverStep(state, form, {2, 3}, [](Driver&, Dictionary& order) {
//       order.set("status", 4);
//       return success();
//     });
//   });
#pragma once

#include <functional>
#include <initializer_list>

#include "platform/foundation/Value.h"
#include "tools/standin-server/DispatchState.h"

namespace standin {

constexpr int kWrongOrderState = 4012;

using DriverStepChange = std::function<ScriptedReply(Driver& driver, platform::Dictionary& order)>;

ScriptedReply driverStep(DispatchState& state, const platform::Dictionary& form,
                         std::initializer_list<int> states, const DriverStepChange& change);

// The form's "order_id" names one of the driver's orders, of any state.
platform::Dictionary* driversOrder(DispatchState& state, const Driver& driver,
                                   const platform::Dictionary& form);

}  // namespace standin
