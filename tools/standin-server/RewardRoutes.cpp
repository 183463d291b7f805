/*
 * Completes reward orders through the existing completion path by wrapping whatever route is
 * registered there. addRewardRoutes() takes that route out and installs one that sends reward
 * orders to completeReward() and every other form on to it. If no route is registered there yet,
 * other orders are refused, so the wrapper must be registered after the freight trip's routes.
 */
#include "tools/standin-server/RewardRoutes.h"

#include <utility>

#include "tools/standin-server/DriverStep.h"

using platform::Dictionary;

namespace standin {
namespace {

constexpr std::string_view kCompletionPath = "/walker/walk-completed";
constexpr std::int64_t kRewardOrder = 10;
constexpr int kCompleted = 7;

// An unknown "order_id" counts as no reward order, so it goes on to the earlier route.
bool isRewardOrder(DispatchState& state, const Dictionary& form) {
  const Dictionary* order = state.orderWithId(form["order_id"].integerValue());
  return order != nullptr && (*order)["order_type"].integerValue() == kRewardOrder;
}

ScriptedReply completeReward(DispatchState& state, const Dictionary& form) {
  // With an award_price of 20 and a balance of 50, the driver ends at 70 and the bill totals 20,
  // with no other fee.
  return driverStep(state, form, {3, 4, 5}, [](Driver& driver, Dictionary& order) {
    const double award = order["award_price"].doubleValue();
    driver.walker.set("balance", driver.walker["balance"].doubleValue() + award);
    order.set("status", kCompleted);
    const Dictionary bill{
        {"order_id", order["id"]}, {"base_price", award}, {"other_fee", 0}, {"total", award}};
    order.set("bill", bill);
    return success(Dictionary{{"bill", bill}, {"order", order}});
  });
}

}  // namespace

void addRewardRoutes(Routes& routes) {
  Route others = [](DispatchState&, const Dictionary&) { return refusal(kWrongOrderState); };
  if (const auto registered = routes.find(kCompletionPath); registered != routes.end()) {
    // The previous route is moved into the wrapper, which from then on is its only owner.
    others = std::move(registered->second);
  }
  routes.insert_or_assign(
      std::string(kCompletionPath),
      [others = std::move(others)](DispatchState& state, const Dictionary& form) {
        return isRewardOrder(state, form) ? completeReward(state, form) : others(state, form);
      });
}

}  // namespace standin
