// ServedOrders: what the driver's wallet and history read of the orders he served: which count as
// finished (he reached the destination: status 6 to 10) or cancelled (below 1), and the fare a
// finished order credits him with (its bill's total, else its "total_cost").
//
//   for (const Value& order : state.ordersOf(id)) if (ServedOrders::isFinished(order)) ...
//
// Stateless.
#pragma once

#include "platform/foundation/Value.h"

namespace standin::ServedOrders {

bool isFinished(const platform::Value& order);
bool isCancelled(const platform::Value& order);
double fareOf(const platform::Value& order);
// When the order last changed: "updated_at", else "walk_completed_at", else "created_at".
platform::Value updatedAt(const platform::Value& order);

}  // namespace standin::ServedOrders
