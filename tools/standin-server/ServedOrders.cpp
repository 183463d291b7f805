/*
 * Reads the status, fare and time of last change of a served order for the wallet and history,
 * from the order's fields alone.
 */
#include "tools/standin-server/ServedOrders.h"

using platform::Value;

namespace standin::ServedOrders {

bool isFinished(const Value& order) {
  const std::int64_t status = order["status"].integerValue();
  return status >= 6 && status <= 10;
}

bool isCancelled(const Value& order) {
  return order["status"].integerValue() < 1;
}

double fareOf(const Value& order) {
  const Value& total = order["bill"]["total"];
  // A present bill total wins even when it is zero; only a nil total falls back to "total_cost".
  return total.isNil() ? order["total_cost"].doubleValue() : total.doubleValue();
}

Value updatedAt(const Value& order) {
  // The keys go in order of preference; the first one that is not nil wins, else a nil Value.
  for (const char* key : {"updated_at", "walk_completed_at", "created_at"}) {
    if (!order[key].isNil()) return order[key];
  }
  return Value();
}

}  // namespace standin::ServedOrders
