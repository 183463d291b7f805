// OrderProgressAPI: the requests of an order in progress: start, completion and cancellation of a
// freight trip, the passenger-style trip's arrival, start, running detail and completion, the
// owner's rating and the delivery at a stop. Each method sends its form and hands the reply to
// the caller's closures; a failed transfer calls neither closure, and a form that lacks a stored
// value or an argument is not sent (the error closure gets "暂无数据").
//
//   OrderProgressAPI::walkStartedWithOrderID(orderId, address, coordinate,
//                                            [](Value reply, Value) { ... },
//                                            [](const std::string& error) { ... });
//
// Class methods only; main thread.
#pragma once

#include <cstdint>

#include "app/model/Coordinate.h"
#include "app/net/ResponseModel.h"
#include "app/net/SessionForm.h"
#include "platform/foundation/Value.h"

class OrderProgressAPI final {
 public:
  using SuccessBlock = ResponseModel::SuccessBlock;
  using ErrorBlock = ResponseModel::ErrorBlock;
  // The request ended without a reply (a transfer that failed, a status outside 200-299).
  using NoReplyBlock = SessionForm::Completion;

  OrderProgressAPI() = delete;

  // "walker/walk-started" with "location" (the empty text for an absent or empty address) and the
  // coordinate in single precision. Success: (the whole reply, none).
  static void walkStartedWithOrderID(const platform::Value& orderId, const platform::Value& address,
                                     Coordinate coordinate, SuccessBlock success, ErrorBlock error);
  // "walker/walk-completed", with the form of walkStartedWithOrderID(). Success: ([data "bill"
  // as a Bill, data "order" as an Order], none). `noReply` runs when the request ends without a
  // reply.
  static void walkCompleteWithOrderID(const platform::Value& orderId,
                                      const platform::Value& address, Coordinate coordinate,
                                      SuccessBlock success, ErrorBlock error,
                                      NoReplyBlock noReply = {});
  // "walker/order-terminated" with the driver's reason. Success: (the whole reply, none).
  static void cancelWalkWithOrderID(const platform::Value& orderId, const platform::Value& remark,
                                    SuccessBlock success, ErrorBlock error);
  // "walker/walker-arrived" with the caller's form as it is. Success: (the whole reply, none).
  static void driverArrivedWithDict(platform::Dictionary dict, SuccessBlock onSuccess,
                                    ErrorBlock onFailure);
  // "walker/walker-started" with the caller's form as it is. Success: (the whole reply, none).
  static void driverStartedWithDict(platform::Dictionary dict, SuccessBlock onSuccess,
                                    ErrorBlock onFailure);
  // "taxi/running-detail" without the driver pair, the coordinate in double precision.
  // Success: (the whole reply, none).
  static void runingDetailWithOrderId(const platform::Value& orderId, Coordinate coordinate,
                                      SuccessBlock onSuccess, ErrorBlock onFailure);
  // "walker/taxi-completed": the coordinate in double precision and the address, then the driver
  // pair. Success: ([data "bill" as a Bill, data "order" as an Order], none). `onNoReply` runs
  // when the request ends without a reply.
  static void finishDetailWithOrderId(const platform::Value& orderId, Coordinate coordinate,
                                      const platform::Value& location, SuccessBlock onSuccess,
                                      ErrorBlock onFailure, NoReplyBlock onNoReply = {});
  // "walker/set-owner-rating" with an empty "comment". The application's loading overlay is
  // hidden first when the request ends, with or without a reply; then `onNoReply` runs when there
  // was none. Success: (the whole reply, none).
  static void submitFeedBackWithOrderId(const platform::Value& orderId, std::int64_t rating,
                                        SuccessBlock onSuccess, ErrorBlock onFailure,
                                        NoReplyBlock onNoReply = {});
  // "walker/batch-order-completed": the goods of the stop `sequence` are delivered.
  // Success: (the whole reply, none).
  static void goodsDeliveredToSequeceStopsWithOrderID(const platform::Value& orderId,
                                                      const platform::Value& sequence,
                                                      SuccessBlock success, ErrorBlock error);
};
