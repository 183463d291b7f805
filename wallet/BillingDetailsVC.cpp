/*
 * Shows one withdrawal record. viewWillAppear matches the record's status against a fixed table to
 * set the state text and the count of steps reached. showSteps then colours the three step icons
 * and shows the update date only under the last step reached. The amount, account and holder name
 * are read from the same record each time the page appears.
 */
#include "wallet/BillingDetailsVC.h"

#include <string>

#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"
#include "platform/ui/Image.h"

using platform::Value;

namespace {

// One known status: its state text and how many of the three steps it has reached.
struct StateRow {
  const char* status;
  const char* text;
  std::size_t stepsReached;
};

// The first row whose status matches applies; any other status leaves the state text as it is.
constexpr StateRow kStates[] = {
    {"1", "提现申请成功，等待审核...", 1},
    {"2", "提现审核中...", 2},
    {"3", "提现审核中...", 2},
    {"4", "提现成功", 3},
    {"-2", "提现失败", 0},
    {"-1", "审核失败", 0},
};

// Steps count from 0 and image names from 1: step 1 reached gives "icon_step2_blue".
std::string stepImage(std::size_t step, bool reached) {
  return "icon_step" + std::to_string(step + 1) + (reached ? "_blue" : "_gray");
}

}  // namespace

std::shared_ptr<BillingDetailsVC> BillingDetailsVC::create() {
  return std::shared_ptr<BillingDetailsVC>(new BillingDetailsVC());
}

void BillingDetailsVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("lblState", lblState_);
  connections.outlet("lblMoney", lblMoney_);
  connections.outlet("lblAccount", lblAccount_);
  connections.outlet("lblAccountName", lblAccountName_);
  // Outlet names count from 1, so imgState1 to imgState3 go to indices 0 to 2.
  for (std::size_t i = 0; i < kSteps; ++i) {
    connections.outlet("imgState" + std::to_string(i + 1), imgStates_[i]);
    connections.outlet("lblDate" + std::to_string(i + 1), lblDates_[i]);
  }
  connections.action("back", &BillingDetailsVC::back);
}

void BillingDetailsVC::viewWillAppear(bool animated) {
  BaseVC::viewWillAppear(animated);
  // A status sent as a number reads as the same text: 4 and "4" are both "4".
  const std::string status = m_data_["status"].description();
  // A status not in the table keeps 0, so every icon is grey and every date hidden.
  std::size_t reached = 0;
  for (const StateRow& row : kStates) {
    if (status != row.status) continue;
    Outlet::setText(lblState_, row.text);
    reached = row.stepsReached;
    break;
  }
  showSteps(reached);
  Outlet::setText(lblMoney_, DisplayText::of(m_data_["trans_price"]) + "元");
  Outlet::setText(lblAccount_, DisplayText::of(m_data_["account"]));
  Outlet::setText(lblAccountName_, "(" + DisplayText::of(m_data_["account_name"]) + ")");
}

void BillingDetailsVC::showSteps(std::size_t reached) {
  const std::string date = DisplayText::of(m_data_["updated_at"]);
  for (std::size_t step = 0; step < kSteps; ++step) {
    if (auto icon = imgStates_[step].lock()) {
      icon->setImage(platform::ui::Image::named(stepImage(step, step < reached)));
    }
    if (auto label = lblDates_[step].lock()) {
      label->setText(date);
      // With 2 steps reached only lblDate2 (index 1) shows; with 0, step + 1 never equals 0, so
      // all hide.
      label->setHidden(step + 1 != reached);
    }
  }
}

void BillingDetailsVC::back() {
  dismissViewControllerAnimated(true);
}
