// OrderProgressAPI: the requests of an order in progress: start, completion and cancellation of a
// freight trip, the passenger-style trip's arrival, start, running detail and completion, the
// owner's rating and the delivery at a stop. Each method sends its form and hands its caller a
// typed result: the success closure receives what the reply carries for it (nothing for a step
// the server only confirms), the error closure the refusal (ReplyError: an expired login, no
// data, or the server's code). A failed transfer calls neither closure, and a form that lacks a
// stored value or an argument is not sent (the error closure gets no data).
//
//   OrderProgressAPI::walkCompleteWithOrderID(
//       orderId, address, coordinate,
//       [](const BillAndOrder& completed) { showBill(completed.bill, completed.order); },
//       [](const ReplyError& error) { ... });
//
// Class methods only; main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "app/model/Bill.h"
#include "app/model/Coordinate.h"
#include "app/model/Order.h"
#include "app/net/FacadeReply.h"
#include "app/net/SessionForm.h"
#include "platform/foundation/Value.h"

// A completed order with its bill: data "bill" and "order" of the reply (each null when the reply
// lacks it).
struct BillAndOrder {
  std::shared_ptr<Bill> bill;
  std::shared_ptr<Order> order;
};

class OrderProgressAPI final {
 public:
  using DoneBlock = FacadeReply::Done;
  using CompletedBlock = FacadeReply::Success<BillAndOrder>;
  // The running figures of a passenger-style trip: the reply's "data" record as sent.
  using RunningDetailBlock = FacadeReply::Success<platform::Dictionary>;
  using ErrorBlock = FacadeReply::Refusal;
  // The request ended without a reply (a transfer that failed, a status outside 200-299).
  using NoReplyBlock = SessionForm::Completion;

  OrderProgressAPI() = delete;

  // "walker/walk-started" with "location" (the empty text for an absent or empty address) and the
  // coordinate in single precision. `noReply` runs when the request ends without a reply.
  static void walkStartedWithOrderID(const platform::Value& orderId, const platform::Value& address,
                                     Coordinate coordinate, DoneBlock success, ErrorBlock error,
                                     NoReplyBlock noReply = {});
  // "walker/walk-completed", with the form of walkStartedWithOrderID(): the order with its bill.
  // `noReply` runs when the request ends without a reply.
  static void walkCompleteWithOrderID(const platform::Value& orderId,
                                      const platform::Value& address, Coordinate coordinate,
                                      CompletedBlock success, ErrorBlock error,
                                      NoReplyBlock noReply = {});
  // "walker/order-terminated" with the driver's reason.
  static void cancelWalkWithOrderID(const platform::Value& orderId, const platform::Value& remark,
                                    DoneBlock success, ErrorBlock error);
  // "walker/walker-arrived" with the caller's form as it is.
  static void driverArrivedWithDict(platform::Dictionary dict, DoneBlock onSuccess,
                                    ErrorBlock onFailure);
  // "walker/walker-started" with the caller's form as it is.
  static void driverStartedWithDict(platform::Dictionary dict, DoneBlock onSuccess,
                                    ErrorBlock onFailure);
  // "taxi/running-detail" without the driver pair, the coordinate in double precision: the
  // figures. A reply without its "data" record is refused as no data.
  static void runingDetailWithOrderId(const platform::Value& orderId, Coordinate coordinate,
                                      RunningDetailBlock onSuccess, ErrorBlock onFailure);
  // "walker/taxi-completed": the coordinate in double precision and the address, then the driver
  // pair: the order with its bill. `onNoReply` runs when the request ends without a reply.
  static void finishDetailWithOrderId(const platform::Value& orderId, Coordinate coordinate,
                                      const platform::Value& location, CompletedBlock onSuccess,
                                      ErrorBlock onFailure, NoReplyBlock onNoReply = {});
  // "walker/set-owner-rating" with an empty "comment". The application's loading overlay is
  // hidden first when the request ends, with or without a reply; then `onNoReply` runs when there
  // was none.
  static void submitFeedBackWithOrderId(const platform::Value& orderId, std::int64_t rating,
                                        DoneBlock onSuccess, ErrorBlock onFailure,
                                        NoReplyBlock onNoReply = {});
  // "walker/batch-order-completed": the goods of the stop `sequence` are delivered.
  static void goodsDeliveredToSequeceStopsWithOrderID(const platform::Value& orderId,
                                                      const platform::Value& sequence,
                                                      DoneBlock success, ErrorBlock error);
};
