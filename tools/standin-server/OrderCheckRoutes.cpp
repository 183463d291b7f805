/*
 * Compares a stored order with the fields a scenario sends. It answers with HTTP statuses rather
 * than the application's refusal codes.
 */
#include "tools/standin-server/OrderCheckRoutes.h"

#include <string>

using platform::Dictionary;

namespace standin {
namespace {

constexpr int kBadRequestStatus = 400;
constexpr int kNotFoundStatus = 404;
constexpr int kMismatchStatus = 409;

// The order is attached only when given, so the 400 and 404 answers carry no data.
ScriptedReply failure(const std::string& why, int status, const Dictionary& order = {}) {
  Dictionary body{{"success", 0}, {"error", why}};
  if (!order.empty()) body.set("data", order);
  return ScriptedReply::json(body, status);
}

ScriptedReply expectOrder(DispatchState& state, const Dictionary& form) {
  if (form["order_id"].isAbsent()) return failure("no order_id", kBadRequestStatus);
  const Dictionary* order = state.orderWithId(form["order_id"].integerValue());
  if (order == nullptr) return failure("no such order", kNotFoundStatus);
  for (const auto& [field, expected] : form) {
    // Both sides go through textOf, so the number 8 and the text "8" match. The mismatch reported
    // is the first one met while iterating the form.
    if (field == "order_id" || textOf((*order)[field]) == textOf(expected)) continue;
    return failure(std::string(field) + " is \"" + textOf((*order)[field]) + "\"", kMismatchStatus,
                   *order);
  }
  return success(*order);
}

}  // namespace

void addOrderCheckRoutes(Routes& routes) {
  routes.emplace("/standin/expect-order", expectOrder);
}

}  // namespace standin
