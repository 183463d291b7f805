// OrderHistoryVC_Call_0: the outlets of a row of the owner-order history without its date: the
// time, the payment mode, the state, both addresses, the fee and the driver with his photo, name
// and score. No row uses it on its own; OrderHistoryVC_Call_1 adds the date. Neither draws a
// selected state.
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

class OrderHistoryVC_Call_0 : public platform::ui::TableViewCell, public platform::ui::LayoutOwner {
 public:
  static std::shared_ptr<OrderHistoryVC_Call_0> create();

  void declareConnections(platform::ui::Connections& connections) override;
  // Rows of the history show no selection.
  void setSelected(bool /*selected*/, bool /*animated*/) override {}

  std::weak_ptr<platform::ui::Label> lblTime;
  std::weak_ptr<platform::ui::ImageView> imgPaymentTerms;
  std::weak_ptr<platform::ui::Label> lblPaymentTerms;
  std::weak_ptr<platform::ui::Label> lblState;
  std::weak_ptr<platform::ui::Label> lblStart;
  std::weak_ptr<platform::ui::Label> lblEnd;
  std::weak_ptr<platform::ui::Label> lblFees;
  std::weak_ptr<platform::ui::ImageView> imgDriverPhoto;
  std::weak_ptr<platform::ui::Label> lblDriverName;
  std::weak_ptr<platform::ui::Label> lblDriverScore;

 protected:
  OrderHistoryVC_Call_0()
      : TableViewCell(platform::ui::TableViewCellStyle::Default, std::string()) {}
};
