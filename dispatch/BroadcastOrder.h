// BroadcastOrder: the Order that a broadcast push describes (its "msgContent"), built field by
// field: amounts and coordinates as single-precision numbers, the id as a 64-bit integer, the
// other fields as they came, and the owner from the payload's "owner" dictionary. Nothing in a
// payload can make it fail: a null or missing number reads 0, a text field that holds no text
// is left empty, an "owner" that is no dictionary gives an empty Owner.
//
//   if (auto order = BroadcastOrder::orderWithPayload(notification.userInfo)) list(order);
//
// Stateless; main thread (entities are).
#pragma once

#include <memory>

#include "app/model/Order.h"
#include "platform/foundation/Value.h"

namespace BroadcastOrder {

// Null when the payload names no order: its "order_id" is missing or null.
std::shared_ptr<Order> orderWithPayload(const platform::Dictionary& payload);

}  // namespace BroadcastOrder
