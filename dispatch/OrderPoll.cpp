#include "dispatch/OrderPoll.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/ExpiredLogin.h"
#include "app/location/VLBaseLocationManager.h"
#include "app/ui/KeyWindowRootView.h"
#include "dispatch/OrderTime.h"
#include "dispatch/ReplyValues.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"

using platform::Dictionary;
using platform::Value;

std::shared_ptr<OrderPoll> OrderPoll::create(
    std::weak_ptr<const platform::ui::ViewController> screen) {
  return std::shared_ptr<OrderPoll>(new OrderPoll(std::move(screen)));
}

OrderPoll::OrderPoll(std::weak_ptr<const platform::ui::ViewController> screen)
    : screen_(std::move(screen)) {}

void OrderPoll::start() {
  timer_ = platform::Timer::repeating(kInterval, platform::RunLoopMode::Default, [this] { ask(); });
}

void OrderPoll::resume() {
  if (timer_ && timer_->isValid()) timer_->setFireDate(platform::RunLoop::main().now());
}

void OrderPoll::park() {
  if (timer_) timer_->setFireDate(platform::kDistantFuture);
  ++generation_;
}

void OrderPoll::stop() {
  timer_.reset();
  ++generation_;
}

bool OrderPoll::isScreenInWindowStack() const {
  const auto screen = screen_.lock();
  const auto window = applicationWindow();
  const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(
      window ? window->rootViewController() : nullptr);
  if (!screen || !navigation) return false;
  return std::ranges::any_of(navigation->viewControllers(),
                             [&screen](const auto& shown) { return shown == screen; });
}

// The generation moves on whenever the poll is parked (off duty) or stopped (log-out, a route, an
// expired login), so one comparison says the driver is still on duty for the poll that was sent.
bool OrderPoll::isCurrent(std::uint64_t generation) const {
  return generation == generation_ && isScreenInWindowStack();
}

void OrderPoll::ask() {
  // A screen that is no longer shown has no business polling.
  if (!isScreenInWindowStack()) {
    stop();
    return;
  }
  if (const auto manager = VLBaseLocationManager::sharedInstance())
    manager->startUpdatingLocation();
  // A reply to a poll that has ended since (off duty, logged out, routed away) is dropped whole:
  // it would list and read out orders nobody asked for, or route a driver who has left.
  OrderListeningAPI::availableOrderWithSuccessBlock(
      platform::bindWeak(*this, &OrderPoll::arrived, generation_),
      platform::bindWeak(*this, &OrderPoll::refused, generation_));
}

void OrderPoll::arrived(std::uint64_t generation, const AvailableOrders& orders) {
  if (!isCurrent(generation)) return;
  Dictionary listed;
  for (const std::shared_ptr<Order>& order : orders.offered) {
    // An order without an id can be neither keyed nor grabbed.
    if (order->order_id().isNil()) continue;
    if (OrderTime::createTimeSinceNow(order->order_start_time) > OrderTime::kOpenSeconds) continue;
    const std::string key = ReplyValues::idKey(order->order_id().integerValue());
    listed.set(key, Value(order));
    if (announcer_) announcer_->addOrderToHasReadedOrderDictionaryWithKey(key, order);
  }
  if (ordersListed) ordersListed(dictionaryToArray(listed));
  const platform::List& yours = orders.own.list();
  if (!yours.empty() && ReplyValues::orderIdOf(yours.front()) && ownOrderNamed) {
    ownOrderNamed(yours.front());
  }
}

void OrderPoll::refused(std::uint64_t generation, const ReplyError& error) {
  if (!isCurrent(generation) || !error.isLoginExpired()) return;
  stop();
  if (login_expired_alert_shown_) return;
  login_expired_alert_shown_ = true;
  ExpiredLogin::showAlert();
}

std::vector<std::shared_ptr<Order>> OrderPoll::dictionaryToArray(const Dictionary& orders) {
  std::vector<std::shared_ptr<Order>> values;
  values.reserve(orders.size());
  for (const auto& [key, value] : orders) {
    if (auto order = value.objectAs<Order>()) values.push_back(std::move(order));
  }
  return values;
}
