#include "app/net/OrderListeningAPI.h"

#include <utility>

#include "app/model/Order.h"
#include "app/net/FacadeReply.h"
#include "app/net/SessionForm.h"

using platform::Value;

void OrderListeningAPI::changeOnworkStateWithSuccessBlock(SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver().send("walker/toggle-state",
                                 FacadeReply::unmapped(std::move(success), std::move(error)));
}

void OrderListeningAPI::availableOrderWithSuccessBlock(SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver()
      .addStored("type", "type")
      .send("walker/available-orders",
            FacadeReply::mixed({ObjClass::array(), ObjClass::of<Order>()},
                               {"your_orders", "orders"}, std::move(success), std::move(error)));
}

void OrderListeningAPI::orderDetailWithOrderID(const Value& orderId, SuccessBlock success,
                                               ErrorBlock error, NoReplyBlock noReply) {
  SessionForm::withDriver()
      .add("order_id", orderId)
      .send("walker/order-detail",
            FacadeReply::mapped({ObjClass::of<Order>()}, {"order"}, std::move(success),
                                std::move(error)),
            {}, std::move(noReply));
}

void OrderListeningAPI::respondOrderWithOrderID(const Value& orderId, SuccessBlock success,
                                                ErrorBlock error, NoReplyBlock noReply) {
  SessionForm::withDriver()
      .add("order_id", orderId)
      .send("walker/respond-order", FacadeReply::unmapped(std::move(success), std::move(error)), {},
            std::move(noReply));
}

void OrderListeningAPI::checkIFActiveWithSuccessBlock(SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver().send("walker/check-state",
                                 FacadeReply::unmapped(std::move(success), std::move(error)));
}
