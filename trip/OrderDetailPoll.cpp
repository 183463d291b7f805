/*
 * Polls one order's detail. start asks at once and keeps a repeating timer whose ticks ask again.
 * Replies return through callbacks bound weakly to the poll and are dropped once the poll is gone.
 */
#include "trip/OrderDetailPoll.h"

#include <utility>

#include "app/net/OrderListeningAPI.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/RunLoop.h"

// The constructor is private, so every poll is owned by a shared_ptr.
std::shared_ptr<OrderDetailPoll> OrderDetailPoll::create() {
  return std::shared_ptr<OrderDetailPoll>(new OrderDetailPoll());
}

void OrderDetailPoll::start(std::shared_ptr<Order> order) {
  ask(order);
  // Common modes: the poll goes on while a table or the map is being dragged.
  timer_ = platform::Timer::repeating(kInterval, platform::RunLoopMode::Common,
                                      [this, order = std::move(order)] { ask(order); });
}

void OrderDetailPoll::ask(const std::shared_ptr<Order>& order) {
  if (!order) return;
  OrderListeningAPI::orderDetailWithOrderID(
      order->order_id(), platform::bindWeak(*this, &OrderDetailPoll::arrived, order),
      platform::bindWeak(*this, &OrderDetailPoll::refused));
}

void OrderDetailPoll::arrived(const std::shared_ptr<Order>& shown,
                              const std::shared_ptr<Order>& fresh) {
  // A reply without the order changes nothing; the next tick asks again.
  if (!fresh) return;
  // Only these fields are copied onto the shown order; its other fields keep their values.
  shown->owner_confirmed = fresh->owner_confirmed;
  shown->estimate_bill = fresh->estimate_bill;
  shown->owner = fresh->owner;
  shown->status = fresh->status;
  // A stop list that is not a list becomes an empty one, so readers can always walk it.
  shown->batch_orders =
      fresh->batch_orders.isList() ? fresh->batch_orders : platform::Value(platform::List{});
  if (onRefreshed) onRefreshed(fresh);
}

void OrderDetailPoll::refused(const ReplyError& error) {
  // Any other failure leaves the timer running, and the next tick asks again.
  if (!error.isLoginExpired()) return;
  stop();
  if (onLoginExpired) onLoginExpired();
}
