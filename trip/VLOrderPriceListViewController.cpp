#include "trip/VLOrderPriceListViewController.h"

#include <string>
#include <utility>

#include "app/model/Bill.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "trip/TripText.h"
#include "trip/VLAppraiseViewController.h"

using platform::ui::Label;

namespace {

constexpr double kPanelBorderWidth = 1.0;
constexpr double kPanelCornerRadius = 3.0;

void frame(const std::shared_ptr<platform::ui::View>& panel) {
  if (!panel) return;
  panel->layer().borderColor = platform::ui::Color::lightGray();
  panel->layer().borderWidth = kPanelBorderWidth;
  panel->layer().cornerRadius = kPanelCornerRadius;
}

void show(const std::weak_ptr<Label>& label, std::string text) {
  if (auto shown = label.lock()) shown->setText(std::move(text));
}

}  // namespace

std::shared_ptr<VLOrderPriceListViewController> VLOrderPriceListViewController::create() {
  std::shared_ptr<VLOrderPriceListViewController> screen(new VLOrderPriceListViewController());
  platform::ui::Nib::initWithNibName(*screen, kClassName);
  return screen;
}

void VLOrderPriceListViewController::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("lblStartAddress", lblStartAddress_);
  connections.outlet("lblEndAddress", lblEndAddress_);
  connections.outlet("lblDistance", lblDistance_);
  connections.outlet("lblDuration", lblDuration_);
  connections.outlet("lblValuation", lblValuation_);
  connections.outlet("lblOvertimeFee", lblOvertimeFee_);
  connections.outlet("lblOtherFee", lblOtherFee_);
  connections.outlet("lblTotalFee", lblTotalFee_);
  connections.outlet("locationView", locationView_);
  connections.outlet("detailView", detailView_);
  connections.action("btnRatingOnClick:", &VLOrderPriceListViewController::btnRatingOnClick);
}

void VLOrderPriceListViewController::viewDidLoad() {
  setUpDefaultUI();
  initArguments();
}

void VLOrderPriceListViewController::setUpDefaultUI() {
  setTitle("价格明细");
  frame(locationView_.lock());
  frame(detailView_.lock());
}

void VLOrderPriceListViewController::initArguments() {
  const auto bill = order_ ? order_->bill.objectAs<Bill>() : nullptr;
  if (!bill) return;
  show(lblStartAddress_, TripText::field(order_->starting_address));
  show(lblEndAddress_, TripText::field(order_->destination_address));
  show(lblDistance_, TripText::field(bill->distance));
  show(lblDuration_, TripText::field(bill->walking_time));
  show(lblValuation_, TripText::field(bill->distance_cost));
  show(lblOvertimeFee_, TripText::field(bill->time_cost));
  show(lblTotalFee_, TripText::fixed(bill->total.floatValue(), 2));
  show(lblOtherFee_, TripText::fixed(bill->other_fee.floatValue(), 2));
}

void VLOrderPriceListViewController::viewWillAppear(bool /*animated*/) {
  navigationItem().setHidesBackButton(true);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void VLOrderPriceListViewController::viewWillDisappear(bool /*animated*/) {
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

void VLOrderPriceListViewController::btnRatingOnClick() {
  auto rating = VLAppraiseViewController::create();
  rating->setOrderID(order_ ? order_->order_id() : platform::Value());
  if (auto navigation = navigationController()) navigation->pushViewController(rating, true);
}
