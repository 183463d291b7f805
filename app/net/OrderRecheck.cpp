/*
 * Looks the order up through OrderListeningAPI and runs at most one of done or notDone. notDone is
 * copied into the success, refusal and no-reply paths because any of the three may end in it,
 * while isDone and done are moved.
 */
#include "app/net/OrderRecheck.h"

#include <memory>
#include <utility>

#include "app/net/OrderListeningAPI.h"

void OrderRecheck::ask(const platform::Value& orderId, std::function<bool(const Order&)> isDone,
                       std::function<void()> done, std::function<void()> notDone) {
  OrderListeningAPI::orderDetailWithOrderID(
      orderId,
      [isDone = std::move(isDone), done = std::move(done),
       notDone](const std::shared_ptr<Order>& order) {
        const auto& outcome = order && isDone(*order) ? done : notDone;
        if (outcome) outcome();
      },
      [notDone](const ReplyError& /*error*/) {
        if (notDone) notDone();
      },
      notDone);
}
