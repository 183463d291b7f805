// ScreenStandIn: a plain screen that stands for a screen built in another folder. It shows its
// identifier as a label and keeps what is handed to it (an order, an order's id or its view
// model), so start-up and routing can be followed in tests without the real screen.
//
//   auto screen = support::ScreenStandIn::create("orderProgressVC");
//   screen->setOrder(order);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/OrderScreen.h"
#include "app/model/Order.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/ViewController.h"

namespace support {

class ScreenStandIn : public platform::ui::ViewController, public OrderScreen {
 public:
  static std::shared_ptr<ScreenStandIn> create(std::string identifier) {
    return std::shared_ptr<ScreenStandIn>(new ScreenStandIn(std::move(identifier)));
  }

  const std::string& identifier() const { return identifier_; }
  const std::shared_ptr<Order>& order() const { return order_; }
  void setOrder(std::shared_ptr<Order> order) override { order_ = std::move(order); }
  const platform::Value& orderID() const { return order_id_; }
  void setOrderID(platform::Value orderID) override { order_id_ = std::move(orderID); }
  const std::shared_ptr<VLPassengerEntity>& passengerEntity() const { return passenger_entity_; }
  void setPassengerEntity(std::shared_ptr<VLPassengerEntity> passengerEntity) override {
    passenger_entity_ = std::move(passengerEntity);
  }

  void viewDidLoad() override {
    const std::shared_ptr<platform::ui::View> root = view();
    root->setBackgroundColor(platform::ui::Color::white());
    const platform::ui::Rect bounds = root->bounds();
    auto label = platform::ui::Label::create(
        {0, (bounds.height() - kLabelHeight) / 2, bounds.width(), kLabelHeight});
    label->setName(identifier_);
    label->setText(identifier_);
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    root->addSubview(label);
  }

 protected:
  explicit ScreenStandIn(std::string identifier) : identifier_(std::move(identifier)) {}

 private:
  static constexpr double kLabelHeight = 30;

  std::string identifier_;
  std::shared_ptr<Order> order_;
  platform::Value order_id_;
  std::shared_ptr<VLPassengerEntity> passenger_entity_;
};

}  // namespace support
