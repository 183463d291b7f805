// OrderStatus: an order's state as the server numbers it (its "status"), with the names of the
// codes and the checks the screens and the location report make of it. The server may send any
// number: a code nobody names passes no check.
//
//   const OrderStatus status = OrderStatus::of(order.get());
//   if (status.isFinished()) OrderStatusSwitchManager::jumpToRatingPageFromView(screen, order);
//   if (status.code() <= OrderStatus::kStarted) reportArrival();   // a step of the trip
//
// A plain value; any thread.
#pragma once

#include <cstdint>

#include "app/model/Order.h"
#include "platform/foundation/Value.h"

class OrderStatus final {
 public:
  // The codes by the order's life; the owner's order history shows the texts in quotes.
  static constexpr std::int64_t kOwnerCancelled = -3;  // cancelled by the owner (push 2004)
  static constexpr std::int64_t kCancelled = -1;       // cancelled; an offered card says so
  static constexpr std::int64_t kPosted = 1;           // "已发单": open to grabs
  static constexpr std::int64_t kAccepted = 2;         // "已接单": a driver has won it
  static constexpr std::int64_t kStarted = 3;          // "订单开始"
  static constexpr std::int64_t kLoading = 4;          // "开始装货": at the pickup
  static constexpr std::int64_t kUnderway = 5;         // "司机到达": the trip runs
  static constexpr std::int64_t kAtDestination = 6;    // "已到达目的地"
  static constexpr std::int64_t kCompleted = 7;        // "已完成", as are 8, 9 and 10
  static constexpr std::int64_t kRated = 8;            // completed, and the driver rated the owner
  static constexpr std::int64_t kClosed = 10;          // completed, and no rating is asked for

  constexpr explicit OrderStatus(std::int64_t code) : code_(code) {}
  // The status's integer value; 0 for none.
  static OrderStatus of(const platform::Value& status) {
    return OrderStatus(status.integerValue());
  }
  // The order's status; 0 for no order.
  static OrderStatus of(const Order* order) {
    return order != nullptr ? of(order->status) : OrderStatus(0);
  }

  constexpr std::int64_t code() const { return code_; }

  // Open to grabs: only such an order is grabbed.
  constexpr bool isPosted() const { return code_ == kPosted; }
  // 2 to 5: won by a driver and not yet at its destination; the listening screen takes the
  // driver's own such order to its in-progress screen.
  constexpr bool isInProgress() const { return code_ >= kAccepted && code_ <= kUnderway; }
  // 4 or 5: the driver is at the pickup or on the way; the location report keeps naming it.
  constexpr bool isAtPickupOrUnderway() const { return code_ == kLoading || code_ == kUnderway; }
  // 6, 7 or 9: done, and the driver has still to rate the owner; the screens move on to the
  // rating.
  constexpr bool isFinished() const {
    return code_ >= kAtDestination && code_ < kClosed && code_ != kRated;
  }
  // 8: the driver has rated the owner.
  constexpr bool isRated() const { return code_ == kRated; }
  // 7 and above: completed; the reward page lets the driver go.
  constexpr bool isCompleted() const { return code_ >= kCompleted; }
  // Below 1: never run, or stopped; the driver's order history marks it cancelled.
  constexpr bool isCancelled() const { return code_ < kPosted; }
  // -3: the owner cancelled it.
  constexpr bool isCancelledByOwner() const { return code_ == kOwnerCancelled; }
  // Negative but -3: cancelled other than by the owner, that is by the driver.
  constexpr bool isCancelledByDriver() const { return code_ < 0 && code_ != kOwnerCancelled; }

  constexpr bool operator==(const OrderStatus&) const = default;

 private:
  std::int64_t code_;
};
