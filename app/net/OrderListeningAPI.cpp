#include "app/net/OrderListeningAPI.h"

#include <utility>

#include "app/model/Order.h"
#include "app/net/FacadeReply.h"
#include "app/net/SessionForm.h"

using platform::Value;

void OrderListeningAPI::changeOnworkState(SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver().send("walker/toggle-state",
                                 FacadeReply::unmapped(std::move(success), std::move(error)));
}

void OrderListeningAPI::availableOrder(SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver()
      .addStored("type", "type")
      .send("walker/available-orders",
            FacadeReply::mixed({ObjClass::array(), ObjClass::of<Order>()},
                               {"your_orders", "orders"}, std::move(success), std::move(error)));
}

void OrderListeningAPI::orderDetail(const Value& orderId, SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver()
      .add("order_id", orderId)
      .send("walker/order-detail", FacadeReply::mapped({ObjClass::of<Order>()}, {"order"},
                                                       std::move(success), std::move(error)));
}

void OrderListeningAPI::respondOrder(const Value& orderId, SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver()
      .add("order_id", orderId)
      .send("walker/respond-order", FacadeReply::unmapped(std::move(success), std::move(error)));
}

void OrderListeningAPI::checkIFActive(SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver().send("walker/check-state",
                                 FacadeReply::unmapped(std::move(success), std::move(error)));
}
