// VLOrderPriceListViewController: the bill of a finished passenger-style order ("价格明细"): its
// two addresses, distance, duration, the fares and the total. Its only way on is the rating
// button, which pushes the rating screen for the order. It shows the navigation bar without a
// back button while it is on screen.
//
//   auto prices = VLOrderPriceListViewController::create();
//   prices->setOrder(order);   // with its bill, before it shows
//   navigation->pushViewController(prices, true);
//
// Without an order or a bill the labels keep the nib's texts. Main thread only.
#pragma once

#include <memory>

#include "app/model/Order.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class VLOrderPriceListViewController final : public platform::ui::ViewController,
                                             public platform::ui::LayoutOwner {
 public:
  static constexpr const char* kClassName = "VLOrderPriceListViewController";

  // A screen whose view comes from the nib of its class name.
  static std::shared_ptr<VLOrderPriceListViewController> create();

  const std::shared_ptr<Order>& order() const { return order_; }
  void setOrder(std::shared_ptr<Order> order) { order_ = std::move(order); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void btnRatingOnClick();

  void declareConnections(platform::ui::Connections& connections) override;

 private:
  VLOrderPriceListViewController() = default;

  void setUpDefaultUI();
  void initArguments();

  std::shared_ptr<Order> order_;
  std::weak_ptr<platform::ui::Label> lblStartAddress_;
  std::weak_ptr<platform::ui::Label> lblEndAddress_;
  std::weak_ptr<platform::ui::Label> lblDistance_;
  std::weak_ptr<platform::ui::Label> lblDuration_;
  std::weak_ptr<platform::ui::Label> lblValuation_;
  std::weak_ptr<platform::ui::Label> lblOvertimeFee_;
  std::weak_ptr<platform::ui::Label> lblOtherFee_;
  std::weak_ptr<platform::ui::Label> lblTotalFee_;
  std::weak_ptr<platform::ui::View> locationView_;
  std::weak_ptr<platform::ui::View> detailView_;
};
