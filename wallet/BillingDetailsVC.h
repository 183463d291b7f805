// BillingDetailsVC: the detail page of one withdrawal ("billingDetailsVC"): its state along the
// three steps (applied, under review, paid), the amount and the account paid to.
//
//   detail->setM_data(record);                  // before it is presented
//   history->presentViewController(detail, true);
//
// The page reads the record afresh each time it comes on screen. Main thread only.
#pragma once

#include <array>
#include <memory>

#include "app/BaseVC.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"

class BillingDetailsVC final : public BaseVC, public platform::ui::LayoutOwner {
 public:
  static constexpr std::size_t kSteps = 3;

  static std::shared_ptr<BillingDetailsVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewWillAppear(bool animated) override;

  const platform::Value& m_data() const { return m_data_; }
  void setM_data(platform::Value record) { m_data_ = std::move(record); }

  void back();

 private:
  BillingDetailsVC() = default;

  // The steps reached (0 to 3) light up and the date of the last one shows.
  void showSteps(std::size_t reached);

  platform::Value m_data_;
  std::weak_ptr<platform::ui::Label> lblState_;
  std::weak_ptr<platform::ui::Label> lblMoney_;
  std::weak_ptr<platform::ui::Label> lblAccount_;
  std::weak_ptr<platform::ui::Label> lblAccountName_;
  std::array<std::weak_ptr<platform::ui::ImageView>, kSteps> imgStates_;
  std::array<std::weak_ptr<platform::ui::Label>, kSteps> lblDates_;
};
