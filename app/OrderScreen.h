// OrderScreen: the calls through which the router and start-up hand an order to the screen they
// open for it, before it shows. Each screen overrides what it reads (the freight in-progress
// screen and the reward pages the order itself, the rating screen the order's id, the
// passenger-style screen the order's view model); the rest do nothing, as a message the screen
// does not answer would.
//
//   std::shared_ptr<ViewController> screen = Utility::controllerWithIdentifier("orderProgressVC");
//   OrderScreen::hand(screen, order);   // nothing when the screen is not an OrderScreen
//   if (OrderScreen* taker = OrderScreen::of(rating)) taker->setOrderID(order->order_id());
//
// Main thread only.
#pragma once

#include <memory>

#include "app/model/Order.h"
#include "app/model/VLPassengerEntity.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

class OrderScreen {
 public:
  virtual ~OrderScreen() = default;

  virtual void setOrder(std::shared_ptr<Order> /*order*/) {}
  virtual void setOrderID(platform::Value /*orderID*/) {}
  virtual void setPassengerEntity(std::shared_ptr<VLPassengerEntity> /*passengerEntity*/) {}

  // The screen as an OrderScreen; null when it is none.
  static OrderScreen* of(const std::shared_ptr<platform::ui::ViewController>& screen) {
    return dynamic_cast<OrderScreen*>(screen.get());
  }
  // `screen`'s setOrder when it is an OrderScreen.
  static void hand(const std::shared_ptr<platform::ui::ViewController>& screen,
                   const std::shared_ptr<Order>& order) {
    if (OrderScreen* taker = of(screen)) taker->setOrder(order);
  }

 protected:
  OrderScreen() = default;
  OrderScreen(const OrderScreen&) = default;
  OrderScreen& operator=(const OrderScreen&) = default;
};
