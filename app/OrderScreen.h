// OrderScreen: the calls through which the router and start-up hand an order to the screen they
// open for it, before it shows. Each screen overrides what it reads (the freight in-progress
// screen and the reward pages the order itself); the rest do nothing, as a message the screen
// does not answer would.
//
//   std::shared_ptr<ViewController> screen = Utility::controllerWithIdentifier("orderProgressVC");
//   OrderScreen::hand(screen, order);   // nothing when the screen is not an OrderScreen
//
// Main thread only.
#pragma once

#include <memory>

#include "app/model/Order.h"
#include "platform/ui/ViewController.h"

class OrderScreen {
 public:
  virtual ~OrderScreen() = default;

  virtual void setOrder(std::shared_ptr<Order> /*order*/) {}

  // `screen`'s setOrder when it is an OrderScreen.
  static void hand(const std::shared_ptr<platform::ui::ViewController>& screen,
                   const std::shared_ptr<Order>& order) {
    if (auto* taker = dynamic_cast<OrderScreen*>(screen.get())) taker->setOrder(order);
  }

 protected:
  OrderScreen() = default;
  OrderScreen(const OrderScreen&) = default;
  OrderScreen& operator=(const OrderScreen&) = default;
};
