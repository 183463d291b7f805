// OrderDetailPoll: the freight in-progress screen's poll of its order. It asks
// "walker/order-detail" at once and then every 10 s, also while a table or the map is dragged;
// each reply refreshes the shown order (the owner's confirmation, the estimate, the owner, the
// status and a copy of the stop list, an empty one when the reply has none) and hands on the
// fresh order. An expired login ("4003", "4004") stops the poll; any other failure waits for the
// next tick.
//
//   poll_->onRefreshed = platform::bindWeak(*this, &Screen::orderRefreshed);  // (fresh order)
//   poll_->onLoginExpired = platform::bindWeak(*this, &Screen::loginExpired);
//   poll_->start(order);
//
// A reply that lands after the poll stopped still refreshes the order: what it still moves is
// the screen's call (isRunning). Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "app/model/Order.h"
#include "app/net/ReplyError.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

class OrderDetailPoll final : public std::enable_shared_from_this<OrderDetailPoll> {
 public:
  static constexpr platform::TimeInterval kInterval = 10.0;

  static std::shared_ptr<OrderDetailPoll> create();
  OrderDetailPoll(const OrderDetailPoll&) = delete;
  OrderDetailPoll& operator=(const OrderDetailPoll&) = delete;

  // After a reply has refreshed the shown order, with the order as the server sent it.
  std::function<void(const std::shared_ptr<Order>& fresh)> onRefreshed;
  // After the server refused the poll for an expired login; the poll has stopped.
  std::function<void()> onLoginExpired;

  // Asks for the order now and then every kInterval until stopped.
  void start(std::shared_ptr<Order> order);
  // Asks for the order once; the reply refreshes it.
  void ask(const std::shared_ptr<Order>& order);
  // No tick after this; a reply on its way still arrives.
  void stop() { timer_.reset(); }
  bool isRunning() const { return static_cast<bool>(timer_); }

 private:
  OrderDetailPoll() = default;

  void arrived(const std::shared_ptr<Order>& shown, const std::shared_ptr<Order>& fresh);
  void refused(const ReplyError& error);

  platform::ScopedTimer timer_;
};
