// OrderHistoryVC: the owner-order history, a scene reachable only through the storyboard
// ("orderHistoryVC"): orders with their date, payment mode, state, addresses, fee and driver,
// from "owner/history"; a tap opens the order's receipt.
//
//   auto history = Storyboard::storyboardWithName("Main_iPhone")
//                      ->instantiateViewControllerWithIdentifier("orderHistoryVC");
//   presenter->presentViewController(history, true);   // loads at every appearance
//
// An expired login shows its alert, which leads back to the welcome screen; any other refusal
// says that the list did not load. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/model/Order.h"
#include "app/net/FacadeReply.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class OrderHistoryVC final : public platform::ui::ViewController,
                             public platform::ui::LayoutOwner,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate {
 public:
  using Orders = std::vector<std::shared_ptr<Order>>;

  static constexpr const char* kEmptyMessage = "没有查询到历史订单";
  static constexpr const char* kFailedMessage = "加载历史订单失败";

  static std::shared_ptr<OrderHistoryVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
    return platform::ui::StatusBarStyle::LightContent;
  }

  // Loads the list: called each time the screen comes on screen.
  void getAllHistoryOrder();
  // Tests the connection and sends "owner/history" with the stored token alone. Success: data
  // "orders" mapped onto Order (none when the reply holds no list); error: the refusal.
  void getAllHistoryOrderDataWithSuccessBlock(FacadeReply::Success<Orders> success,
                                              FacadeReply::Refusal error);

  std::int64_t numberOfRowsInSection(platform::ui::TableView& table, std::int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
      platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table,
                               const platform::ui::IndexPath& path) override;

  void back();

  const std::vector<std::shared_ptr<Order>>& orderArray() const { return order_array_; }

 private:
  OrderHistoryVC() = default;

  void showOrders(const Orders& orders);
  void showError(const ReplyError& error);

  std::weak_ptr<platform::ui::TableView> tblHistory_;
  std::vector<std::shared_ptr<Order>> order_array_;
};
