// OrderListeningAPI: the listening side's requests to the dispatch server: duty state, the order
// poll, an order's detail and the grab. Each method sends the driver pair and its own fields and
// hands its caller a typed result: the success closure receives what the reply carries for it,
// the error closure the refusal (ReplyError: an expired login, no data, or the server's code).
// A failed transfer calls neither closure (the detail and the grab take a third one for it), and
// a form that lacks a stored value or an argument is not sent (the error closure gets no data).
//
//   OrderListeningAPI::orderDetailWithOrderID(
//       orderId, [](const std::shared_ptr<Order>& order) { if (order) show(*order); },
//       [](const ReplyError& error) { if (error.isLoginExpired()) ExpiredLogin::showAlert(); });
//
// Class methods only; main thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/model/Order.h"
#include "app/net/FacadeReply.h"
#include "app/net/SessionForm.h"
#include "platform/foundation/Value.h"

// The driver's duty state as the server keeps it: "is_active" of the reply's "data" as sent
// (1: on duty).
struct DutyState {
  platform::Value is_active;
};

// What one poll of the orders brings: the driver's own open orders ("your_orders", as the server
// sent them) and the orders offered to him ("orders"; none when the server sent no list).
struct AvailableOrders {
  platform::Value own;
  std::vector<std::shared_ptr<Order>> offered;
};

class OrderListeningAPI final {
 public:
  template <class Result>
  using SuccessBlock = FacadeReply::Success<Result>;
  using DoneBlock = FacadeReply::Done;
  using ErrorBlock = FacadeReply::Refusal;
  // The request ended without a reply (a transfer that failed, a status outside 200-299).
  using NoReplyBlock = SessionForm::Completion;

  OrderListeningAPI() = delete;

  // "walker/toggle-state": the duty state after the flip. A reply without its "data" record is
  // refused as no data.
  static void changeOnworkStateWithSuccessBlock(SuccessBlock<DutyState> success, ErrorBlock error);
  // "walker/available-orders" with the stored "type".
  static void availableOrderWithSuccessBlock(SuccessBlock<AvailableOrders> success,
                                             ErrorBlock error);
  // "walker/order-detail": data "order" as an Order (null when the reply lacks it). `noReply`
  // runs when the request ends without a reply.
  static void orderDetailWithOrderID(const platform::Value& orderId,
                                     SuccessBlock<std::shared_ptr<Order>> success, ErrorBlock error,
                                     NoReplyBlock noReply = {});
  // "walker/respond-order": the grab, which the success closure says was won. `noReply` runs
  // when the request ends without a reply.
  static void respondOrderWithOrderID(const platform::Value& orderId, DoneBlock success,
                                      ErrorBlock error, NoReplyBlock noReply = {});
  // "walker/check-state": the duty state. A reply without its "data" record is refused as no
  // data.
  static void checkIFActiveWithSuccessBlock(SuccessBlock<DutyState> success, ErrorBlock error);
};
