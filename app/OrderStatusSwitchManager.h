// OrderStatusSwitchManager: the router of the main flow and the log-out. A new root is a new
// VLNavigationViewController around the screen, made the window's root by the application
// delegate; the login, registration and rating screens are pushed instead.
//
//   OrderStatusSwitchManager::jumpToHomeWithVC(screen);                // log-out, welcome screen
//   OrderStatusSwitchManager::jumpToInprogressfromView(screen, order);  // the order's screen
//
// The calling screen each jump takes is not used. Storyboard screens come from "Main_iPhone";
// the screens built in code are made by class name through the class registry, and an order is
// handed to its screen through OrderScreen, so the screens plug in from their own folders. Class
// methods only; main thread.
#pragma once

#include <memory>
#include <string_view>

#include "app/model/Order.h"
#include "platform/ui/ViewController.h"

class OrderStatusSwitchManager final {
 public:
  using Screen = std::shared_ptr<platform::ui::ViewController>;

  static constexpr std::string_view kProgressTitle = "货运途中";
  static constexpr std::string_view kRewardTitle = "奖励单";
  static constexpr std::string_view kPassengerProgressClass = "VLOrderProgressViewController";
  static constexpr std::string_view kAppraiseClass = "VLAppraiseViewController";

  OrderStatusSwitchManager() = delete;

  // Removes the session keys in their order, sets "islogin" to NO and saves the defaults.
  static void removeLoginInfo();

  // Log-out: pauses the location report, removes the session, makes "homeVC" the root.
  static void jumpToHomeWithVC(const Screen& from);
  // Removes the session, then pushes "loginVC" (animated).
  static void jumpToLoginWithVC(const Screen& from);
  // Removes the session, then pushes "registerVC" (animated).
  static void jumpToRegisterWithVC(const Screen& from);
  static void jumpTOListeningOrderPageWithVC(const Screen& from);
  // A new root with the screen.
  static void setToRootVC(const Screen& screen, const Screen& from);
  // Sets the location report's open order, then makes the order's in-progress screen the root:
  // the passenger-style screen for the passenger car (WalkerType::isPassengerCar), else
  // "orderProgressVC" titled "货运途中".
  static void jumpToInprogressfromView(const Screen& from, const std::shared_ptr<Order>& order);
  // "rewardVC" titled "奖励单" with the order, as the root.
  static void jumpToRewardPageWithVC(const Screen& from, const std::shared_ptr<Order>& order);
  // "rewardNoMoneyVC" titled "奖励单" with the order, as the root.
  static void jumpToRewardNoMoneyWithVC(const Screen& from, const std::shared_ptr<Order>& order);
  // Pushes a rating screen for the order (not animated) onto the window root's navigation
  // controller, unless its last screen is a rating screen already.
  static void jumpToRatingPageFromView(const Screen& from, const std::shared_ptr<Order>& order);
  // Nothing: the main flow has no order query and no first page of its own.
  static void queryOrders() {}
  static void jumpToFirstPagefromView(const Screen& /*from*/) {}
};
