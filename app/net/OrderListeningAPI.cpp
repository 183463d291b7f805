/*
 * Builds each listening request from SessionForm::withDriver and a FacadeReply handler. The two
 * duty-state requests share one handler that reads "is_active" off the plain reply. The order poll
 * uses the mixed entry point, so "your_orders" passes through unmapped while "orders" is mapped to
 * Order entities. The detail and grab requests leave send's completion empty and pass noReply as
 * its last argument.
 */
#include "app/net/OrderListeningAPI.h"

#include <optional>
#include <utility>

#include "app/net/SessionForm.h"

using platform::Value;

namespace {

std::optional<DutyState> dutyState(const Value& reply) {
  const std::optional<platform::Dictionary> data = FacadeReply::dataRecord(reply);
  // No "data" record gives none, and the caller's error closure gets ReplyError::noData(). A
  // record without "is_active" still succeeds, with an absent value.
  if (!data) return std::nullopt;
  return DutyState{(*data)["is_active"]};
}

SessionForm::ReplyHandler dutyStateReply(FacadeReply::Success<DutyState> success,
                                         FacadeReply::Refusal error) {
  return FacadeReply::typed<DutyState>(FacadeReply::unmapped(), dutyState, std::move(success),
                                       std::move(error));
}

std::optional<AvailableOrders> availableOrders(const Value& members) {
  // Indices follow the names given to mixed: 0 is "your_orders", 1 is "orders". A non-list
  // "orders" gives an empty vector, not a refusal. Elements that are not Orders are left out.
  return AvailableOrders{members.at(0), FacadeReply::entityList<Order>(members.at(1))
                                            .value_or(std::vector<std::shared_ptr<Order>>{})};
}

}  // namespace

void OrderListeningAPI::changeOnworkStateWithSuccessBlock(SuccessBlock<DutyState> success,
                                                          ErrorBlock error) {
  SessionForm::withDriver().send("walker/toggle-state",
                                 dutyStateReply(std::move(success), std::move(error)));
}

void OrderListeningAPI::availableOrderWithSuccessBlock(SuccessBlock<AvailableOrders> success,
                                                       ErrorBlock error) {
  SessionForm::withDriver()
      .addStored("type", "type")
      .send("walker/available-orders",
            FacadeReply::typed<AvailableOrders>(
                FacadeReply::mixed({ObjClass::array(), ObjClass::of<Order>()},
                                   {"your_orders", "orders"}),
                availableOrders, std::move(success), std::move(error)));
}

void OrderListeningAPI::orderDetailWithOrderID(const Value& orderId,
                                               SuccessBlock<std::shared_ptr<Order>> success,
                                               ErrorBlock error, NoReplyBlock noReply) {
  SessionForm::withDriver()
      .add("order_id", orderId)
      .send("walker/order-detail",
            FacadeReply::mappedEntity<Order>("order", std::move(success), std::move(error)), {},
            std::move(noReply));
}

void OrderListeningAPI::respondOrderWithOrderID(const Value& orderId, DoneBlock success,
                                                ErrorBlock error, NoReplyBlock noReply) {
  SessionForm::withDriver()
      .add("order_id", orderId)
      .send("walker/respond-order", FacadeReply::done(std::move(success), std::move(error)), {},
            std::move(noReply));
}

void OrderListeningAPI::checkIFActiveWithSuccessBlock(SuccessBlock<DutyState> success,
                                                      ErrorBlock error) {
  SessionForm::withDriver().send("walker/check-state",
                                 dutyStateReply(std::move(success), std::move(error)));
}
