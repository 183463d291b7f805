// PushOrderUtil: looks up the order that a push names ("walker/order-detail") and, when the
// session has expired, tells the driver to log in again.
//
//   PushOrderUtil::orderDetailCheck(Value(std::int64_t{123}),
//                                   [](const std::shared_ptr<Order>& order) { route(order); });
//
// The form carries the stored "walker_id" and "kAccessTokenKey"; missing ones are left out.
// Replies arrive on the main queue. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/model/Order.h"
#include "app/net/FacadeReply.h"
#include "platform/foundation/Value.h"

class PushOrderUtil final {
 public:
  using OrderBlock = std::function<void(const std::shared_ptr<Order>& order)>;

  static constexpr std::string_view kPath = "walker/order-detail";

  PushOrderUtil() = delete;

  // Sends the lookup; the reply (a missing one too, which is no data) goes through the envelope:
  // the success closure receives the mapped Order (null when the reply lacks it), the error
  // closure the refusal.
  static void getOrderDetailWith(const platform::Value& orderId,
                                 FacadeReply::Success<std::shared_ptr<Order>> success,
                                 FacadeReply::Refusal error);
  // Looks the order up and hands it to `found` once mapped; an expired login shows its alert,
  // whose button only closes it; every other failure does nothing.
  static void orderDetailCheck(const platform::Value& orderId, OrderBlock found);
  // The order under way as a push would have it; none, since nothing here keeps one.
  static std::shared_ptr<Order> orderInProgressCheck() { return nullptr; }
};
