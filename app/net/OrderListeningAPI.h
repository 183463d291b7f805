// OrderListeningAPI: the listening side's requests to the dispatch server: duty state, the order
// poll, an order's detail and the grab. Each method sends the driver pair and its own fields and
// hands the reply to the caller's closures; a failed transfer calls neither closure (the detail
// and the grab take a third one for it), and a form that lacks a stored value or an argument is
// not sent (the error closure gets "暂无数据").
//
//   OrderListeningAPI::orderDetailWithOrderID(orderId, [](Value list, Value) {
//     auto order = list.at(0).objectAs<Order>();
//   }, [](const std::string& error) { /* "4003", or "暂无数据" */ });
//
// Class methods only; main thread.
#pragma once

#include "app/net/ResponseModel.h"
#include "app/net/SessionForm.h"
#include "platform/foundation/Value.h"

class OrderListeningAPI final {
 public:
  using SuccessBlock = ResponseModel::SuccessBlock;
  using ErrorBlock = ResponseModel::ErrorBlock;
  // The request ended without a reply (a transfer that failed, a status outside 200-299).
  using NoReplyBlock = SessionForm::Completion;

  OrderListeningAPI() = delete;

  // "walker/toggle-state". Success: (the whole reply, none).
  static void changeOnworkStateWithSuccessBlock(SuccessBlock success, ErrorBlock error);
  // "walker/available-orders" with the stored "type". Success: ([data "your_orders" as sent,
  // data "orders" as a list of Order], none).
  static void availableOrderWithSuccessBlock(SuccessBlock success, ErrorBlock error);
  // "walker/order-detail". Success: ([data "order" as an Order], none). `noReply` runs when the
  // request ends without a reply.
  static void orderDetailWithOrderID(const platform::Value& orderId, SuccessBlock success,
                                     ErrorBlock error, NoReplyBlock noReply = {});
  // "walker/respond-order": the grab. Success: (the whole reply, none). `noReply` runs when the
  // request ends without a reply.
  static void respondOrderWithOrderID(const platform::Value& orderId, SuccessBlock success,
                                      ErrorBlock error, NoReplyBlock noReply = {});
  // "walker/check-state". Success: (the whole reply, none).
  static void checkIFActiveWithSuccessBlock(SuccessBlock success, ErrorBlock error);
};
