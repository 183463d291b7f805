// OrderRecheck: after a refusal that may only mean an earlier request, whose reply was lost, has
// been carried out, asks the server for the order ("walker/order-detail") and says whether it
// shows that request done, so that a driver is not kept on a page whose every retry is refused.
//
//   OrderRecheck::ask(orderId, [](const Order& order) { return OrderStatus::of(&order).isRated();
//   },
//                     platform::bindWeak(*this, &Page::rated),
//                     platform::bindWeak(*this, &Page::ratingFailed));
//
// Class methods only; main thread.
#pragma once

#include <functional>

#include "app/model/Order.h"
#include "platform/foundation/Value.h"

class OrderRecheck final {
 public:
  OrderRecheck() = delete;

  // `done` runs when the order the server sends satisfies `isDone`; `notDone` otherwise, also
  // when the look-up is refused, ends without a reply or brings no order.
  static void ask(const platform::Value& orderId, std::function<bool(const Order&)> isDone,
                  std::function<void()> done, std::function<void()> notDone);
};
