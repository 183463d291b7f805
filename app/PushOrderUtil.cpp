/*
 * Posts the order lookup with the stored walker id and token, maps the reply's "order" entry, and
 * filters the outcome for push routing.
 */
#include "app/PushOrderUtil.h"

#include <optional>
#include <utility>

#include "app/ExpiredLogin.h"
#include "app/net/AFNHelper.h"
#include "platform/foundation/UserDefaults.h"

using platform::Value;

void PushOrderUtil::getOrderDetailWith(const Value& orderId,
                                       FacadeReply::Success<std::shared_ptr<Order>> success,
                                       FacadeReply::Refusal error) {
  const platform::UserDefaults& defaults = platform::UserDefaults::standard();
  platform::Dictionary form;
  form.set("walker_id", defaults.objectForKey("walker_id"));
  form.set("token", defaults.objectForKey("kAccessTokenKey"));
  form.set("order_id", orderId);
  // A transfer that fails goes to the envelope too, as no reply.
  AFNHelper::initWithRequestMethod("POST")->getDataFromPath(
      kPath, &form,
      [handler = FacadeReply::mappedEntity<Order>("order", std::move(success), std::move(error))](
          const Value& reply, std::optional<platform::TransportError> /*transport*/) {
        handler(reply);
      });
}

void PushOrderUtil::orderDetailCheck(const Value& orderId, OrderBlock found) {
  getOrderDetailWith(
      orderId,
      [found = std::move(found)](const std::shared_ptr<Order>& order) {
        // A reply without an order, or a missing callback, ends here silently.
        if (order && found) found(order);
      },
      [](const ReplyError& error) {
        // Only an expired login is acted on; other refusals are dropped.
        if (error.isLoginExpired()) ExpiredLogin::showNotice();
      });
}
