// HistoryOrderVC_Call_0: one row of the driver's order history ("cell0"): the owner's photo and
// name, the date, both addresses, the driving time and the price, and whether the order was
// finished or cancelled.
//
//   cell->showRecord(record);   // a finished order leaves btnInfo shown for its screen to wire
//
// Main thread only.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

class HistoryOrderVC_Call_0 final : public platform::ui::TableViewCell,
                                    public platform::ui::LayoutOwner {
 public:
  static std::shared_ptr<HistoryOrderVC_Call_0> create();

  void declareConnections(platform::ui::Connections& connections) override;

  // Fills the row from a history record; a record whose "status" is below 1 (cancelled) hides
  // btnInfo, any other shows it.
  void showRecord(const platform::Value& record);

  std::weak_ptr<platform::ui::ImageView> imgPhoto;
  std::weak_ptr<platform::ui::Label> lblName;
  std::weak_ptr<platform::ui::Label> lblDate;
  std::weak_ptr<platform::ui::Label> lblStartPoint;
  std::weak_ptr<platform::ui::Label> lblEndPoint;
  std::weak_ptr<platform::ui::Label> lblTime;
  std::weak_ptr<platform::ui::Label> lblMoney;
  std::weak_ptr<platform::ui::ImageView> imgState;
  std::weak_ptr<platform::ui::Button> btnInfo;

 private:
  HistoryOrderVC_Call_0()
      : TableViewCell(platform::ui::TableViewCellStyle::Default, std::string()) {}

  void showPhoto(const platform::Value& record);
  void showBill(const platform::Value& record);
  void showState(const platform::Value& record);
};
