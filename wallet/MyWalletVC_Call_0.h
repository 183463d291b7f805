// MyWalletVC_Call_0: one fare payment of the wallet ("cell0"): the fare credited, the fixed
// state "车费到账", the date and the owner's name.
//
//   cell->showPayment(record);   // "¥77.50" for a "walker_fee" of 77.5
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

class MyWalletVC_Call_0 final : public platform::ui::TableViewCell,
                                public platform::ui::LayoutOwner {
 public:
  static constexpr const char* kFareState = "车费到账";

  static std::shared_ptr<MyWalletVC_Call_0> create();

  void declareConnections(platform::ui::Connections& connections) override;

  void showPayment(const platform::Value& record);

  std::weak_ptr<platform::ui::Label> lblFare;
  std::weak_ptr<platform::ui::Label> lblFareState;
  std::weak_ptr<platform::ui::Label> lblDate;
  std::weak_ptr<platform::ui::Label> lblName;
  // Decoration of the scene.
  std::weak_ptr<platform::ui::ImageView> imgUser;
  std::weak_ptr<platform::ui::ImageView> imgState;

 private:
  MyWalletVC_Call_0() : TableViewCell(platform::ui::TableViewCellStyle::Default, std::string()) {}
};
