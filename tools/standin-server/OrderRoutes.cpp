/*
 * Answers the driver's order-detail request from the shared DispatchState. It also provides
 * publicWalker, the copy of a driver's record without its token.
 */
#include "tools/standin-server/OrderRoutes.h"

using platform::Dictionary;

namespace standin {
namespace {

constexpr std::int64_t kOfferedToAll = 0;

ScriptedReply orderDetail(DispatchState& state, const Dictionary& form) {
  const Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  const Dictionary* order = state.orderWithId(form["order_id"].integerValue());
  if (order == nullptr) return refusal(kNoSuchOrder);
  const std::int64_t holder = (*order)["walker_id"].integerValue();
  // An unknown order and one held by another driver both get kNoSuchOrder.
  if (holder != kOfferedToAll && holder != driver->id()) return refusal(kNoSuchOrder);
  // The walker is added to a copy, so the stored order never gains a "walker" field.
  Dictionary shown = *order;
  if (holder != kOfferedToAll) shown.set("walker", publicWalker(*driver));
  return success(Dictionary{{"order", shown}});
}

}  // namespace

Dictionary publicWalker(const Driver& driver) {
  Dictionary walker = driver.walker;
  // The token is removed from a copy, so the driver's own record still holds it for signedIn.
  walker.remove("token");
  return walker;
}

void addOrderRoutes(Routes& routes) {
  routes.emplace("/walker/order-detail", orderDetail);
}

}  // namespace standin
