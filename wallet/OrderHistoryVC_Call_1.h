// OrderHistoryVC_Call_1: a row of the owner-order history (the nib "historyCell"): the order's
// date and time, payment mode, state, addresses and fee, and the driver with his photo, name and
// score.
//
//   cell->showOrder(*order);   // the driver's photo follows when its download ends
//
// A state or payment mode the row does not know leaves what the row showed. Main thread only.
#pragma once

#include <memory>

#include "app/model/Order.h"
#include "wallet/OrderHistoryVC_Call_0.h"

class OrderHistoryVC_Call_1 final : public OrderHistoryVC_Call_0 {
 public:
  static std::shared_ptr<OrderHistoryVC_Call_1> create();

  void declareConnections(platform::ui::Connections& connections) override;

  void showOrder(const Order& order);

  std::weak_ptr<platform::ui::Label> lblDate;

 private:
  OrderHistoryVC_Call_1() = default;

  void showCreation(const Order& order);
  void showPaymentMode(const Order& order);
  void showState(const Order& order);
  void showDriver(const Order& order);
};
