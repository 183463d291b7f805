// HistoryAlipayVC_Call_0: one withdrawal of the withdrawal history ("cell0"): "快速提现", the
// date and the amount.
//
//   cell->showTransfer(record);   // "100元" for a "trans_price" of 100
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

class HistoryAlipayVC_Call_0 final : public platform::ui::TableViewCell,
                                     public platform::ui::LayoutOwner {
 public:
  static constexpr const char* kQuickWithdrawal = "快速提现";

  static std::shared_ptr<HistoryAlipayVC_Call_0> create();

  void declareConnections(platform::ui::Connections& connections) override;

  void showTransfer(const platform::Value& record);

  std::weak_ptr<platform::ui::Label> lblQuicklyWithdraw;
  std::weak_ptr<platform::ui::Label> lblDate;
  std::weak_ptr<platform::ui::Label> lblMoney;

 private:
  HistoryAlipayVC_Call_0()
      : TableViewCell(platform::ui::TableViewCellStyle::Default, std::string()) {}
};
