// ReceiptVC: the receipt of an order of the owner-order history ("receiptVC"): base price,
// distance and price per kilometre, loading time and price per minute, and the total.
//
//   receipt->setOrder(order);                   // before it is presented
//   history->presentViewController(receipt, true);
//
// It shows the order it was handed and fetches nothing. Main thread only.
#pragma once

#include <memory>

#include "app/model/Order.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/ViewController.h"

class ReceiptVC final : public platform::ui::ViewController, public platform::ui::LayoutOwner {
 public:
  static std::shared_ptr<ReceiptVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
    return platform::ui::StatusBarStyle::LightContent;
  }

  const std::shared_ptr<Order>& order() const { return order_; }
  void setOrder(std::shared_ptr<Order> order) { order_ = std::move(order); }

  void back();
  // Offered by the scene; the route of an owner's order is not shown.
  void seeActiontrack() {}

 private:
  ReceiptVC() = default;

  std::shared_ptr<Order> order_;
  std::weak_ptr<platform::ui::Label> lblStartPrice_;
  std::weak_ptr<platform::ui::Label> lblTrip_;
  std::weak_ptr<platform::ui::Label> lblTripPrice_;
  std::weak_ptr<platform::ui::Label> lblTime_;
  std::weak_ptr<platform::ui::Label> lblTimePrice_;
  std::weak_ptr<platform::ui::Label> lblAllPrice_;
};
