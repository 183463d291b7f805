// PlaceholderViewController: a plain screen that stands for a screen of the application not
// built yet. It shows its identifier as a label and keeps the order handed to it, so start-up
// and routing can be followed on the device and in tests before the real screen exists. Its
// "返回" button leads back: it closes the placeholder when it was presented and pops it when
// it was pushed.
//
//   auto screen = PlaceholderViewController::create("orderProgressVC");
//   screen->setOrder(order);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/OrderScreen.h"
#include "app/model/Order.h"
#include "platform/ui/ViewController.h"

class PlaceholderViewController final : public platform::ui::ViewController, public OrderScreen {
 public:
  static std::shared_ptr<PlaceholderViewController> create(std::string identifier);

  const std::string& identifier() const { return identifier_; }
  const std::shared_ptr<Order>& order() const { return order_; }
  void setOrder(std::shared_ptr<Order> order) override { order_ = std::move(order); }

  void viewDidLoad() override;
  // Back to the screen that opened it; nothing for a screen at the root.
  void goBack();

 private:
  explicit PlaceholderViewController(std::string identifier) : identifier_(std::move(identifier)) {}

  std::string identifier_;
  std::shared_ptr<Order> order_;
};
