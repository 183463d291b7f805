// OrderPoll: the listening screen's order poll. Every 10 s (default run-loop mode only, so not
// while a table is dragged) it starts the location updates and asks "walker/available-orders";
// it lists the orders started at most 1800 s ago, one per order id, has each read aloud the first
// time its id is seen, and names the driver's own open order when the reply has one. An expired
// login stops it, with one alert that logs the driver out.
//
//   poll_ = OrderPoll::create(platform::weakFrom(*this));   // this screen, held weakly
//   poll_->ordersListed = platform::bindWeak(*this, &Screen::showOrders);
//   poll_->start();                                         // the first tick 10 s later
//   poll_->park();                                          // off duty: no tick until resume()
//
// A reply acts only while its poll is current: not once the poll has been parked or stopped
// since it was sent, nor once the screen has left the window's navigation stack. A tick that
// finds the screen out of that stack stops the poll. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/location/BackGroundRuningUtil.h"
#include "app/model/Order.h"
#include "app/net/OrderListeningAPI.h"
#include "app/net/ReplyError.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

class OrderPoll final : public std::enable_shared_from_this<OrderPoll> {
 public:
  static constexpr platform::TimeInterval kInterval = 10.0;

  // Polls for `screen`, held weakly.
  static std::shared_ptr<OrderPoll> create(
      std::weak_ptr<const platform::ui::ViewController> screen);
  OrderPoll(const OrderPoll&) = delete;
  OrderPoll& operator=(const OrderPoll&) = delete;

  // The orders a poll lists, in no defined order; they replace the list shown.
  std::function<void(const std::vector<std::shared_ptr<Order>>& orders)> ordersListed;
  // The id at the head of the reply's "your_orders" (a number, or decimal text), after the list.
  std::function<void(const platform::Value& orderId)> ownOrderNamed;

  // Schedules the repeating timer.
  void start();
  // A timer still valid polls at once.
  void resume();
  // The timer waits for resume(); replies to earlier polls are dropped.
  void park();
  // The timer ends for good; replies to earlier polls are dropped.
  void stop();
  // One poll (the timer's tick).
  void ask();
  // Null before start() and once stopped.
  platform::Timer* timer() const { return timer_.get(); }

  // The values of a dictionary of orders, in the order of its keys.
  static std::vector<std::shared_ptr<Order>> dictionaryToArray(const platform::Dictionary& orders);

 private:
  explicit OrderPoll(std::weak_ptr<const platform::ui::ViewController> screen);
  bool isScreenInWindowStack() const;
  // A poll sent in `generation` is still the one the driver is waiting for.
  bool isCurrent(std::uint64_t generation) const;
  // The answers to a poll sent in `generation`: they act only while it is current.
  void arrived(std::uint64_t generation, const AvailableOrders& orders);
  void refused(std::uint64_t generation, const ReplyError& error);

  std::weak_ptr<const platform::ui::ViewController> screen_;
  std::shared_ptr<BackGroundRuningUtil> announcer_ = BackGroundRuningUtil::sharedManager();
  platform::ScopedTimer timer_;
  // Moves on whenever the poll is parked or stopped, so that replies to earlier polls are dropped.
  std::uint64_t generation_ = 0;
  bool login_expired_alert_shown_ = false;
};
