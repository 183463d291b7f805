// PlaceholderViewController: a plain screen that stands for a screen of the application not
// built yet. It shows its identifier as a label and keeps what is handed to it (an order, an
// order's id or its view model), so start-up and routing can be followed on the device and in
// tests before the real screen exists.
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

class PlaceholderViewController : public platform::ui::ViewController, public OrderScreen {
 public:
  static std::shared_ptr<PlaceholderViewController> create(std::string identifier);

  const std::string& identifier() const { return identifier_; }
  const std::shared_ptr<Order>& order() const { return order_; }
  void setOrder(std::shared_ptr<Order> order) override { order_ = std::move(order); }
  const platform::Value& orderID() const { return order_id_; }
  void setOrderID(platform::Value orderID) override { order_id_ = std::move(orderID); }
  const std::shared_ptr<VLPassengerEntity>& passengerEntity() const { return passenger_entity_; }
  void setPassengerEntity(std::shared_ptr<VLPassengerEntity> passengerEntity) override {
    passenger_entity_ = std::move(passengerEntity);
  }

  void viewDidLoad() override;

 protected:
  explicit PlaceholderViewController(std::string identifier) : identifier_(std::move(identifier)) {}

 private:
  std::string identifier_;
  std::shared_ptr<Order> order_;
  platform::Value order_id_;
  std::shared_ptr<VLPassengerEntity> passenger_entity_;
};
