/*
 * Shows a finished order's bill and leads on to the rating screen. create loads the view from the
 * nib, declareConnections binds its labels, two panels and the rating action, and viewDidLoad
 * outlines the panels and fills the labels from order_, which must be set before the view loads.
 * viewWillAppear and viewWillDisappear show and hide the navigation bar in pairs, and the rating
 * button pushes a new rating screen onto the same navigation stack.
 */
#include "trip/VLOrderPriceListViewController.h"

#include <string>
#include <utility>

#include "app/model/Bill.h"
#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "trip/VLAppraiseViewController.h"

namespace {

constexpr double kPanelBorderWidth = 1.0;
constexpr double kPanelCornerRadius = 3.0;

// Gives a panel a thin light-gray border with rounded corners; an outlet that is not connected is
// skipped.
void frame(const std::shared_ptr<platform::ui::View>& panel) {
  if (!panel) return;
  panel->layer().borderColor = platform::ui::Color::lightGray();
  panel->layer().borderWidth = kPanelBorderWidth;
  panel->layer().cornerRadius = kPanelCornerRadius;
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
  // Both steps need the nib's outlets, which are bound by the time viewDidLoad runs.
  setUpDefaultUI();
  initArguments();
}

void VLOrderPriceListViewController::setUpDefaultUI() {
  setTitle("价格明细");
  frame(locationView_.lock());
  frame(detailView_.lock());
}

void VLOrderPriceListViewController::initArguments() {
  // The bill is held as a Value; objectAs gives null when it holds no Bill, and then no label
  // changes.
  const auto bill = order_ ? order_->bill.objectAs<Bill>() : nullptr;
  if (!bill) return;
  Outlet::setText(lblStartAddress_, DisplayText::of(order_->starting_address));
  Outlet::setText(lblEndAddress_, DisplayText::of(order_->destination_address));
  Outlet::setText(lblDistance_, DisplayText::of(bill->distance));
  Outlet::setText(lblDuration_, DisplayText::of(bill->walking_time));
  Outlet::setText(lblValuation_, DisplayText::of(bill->distance_cost));
  Outlet::setText(lblOvertimeFee_, DisplayText::of(bill->time_cost));
  // Total and other fee are read as floats and go through money formatting, while the other
  // figures are shown through DisplayText::of as they are.
  Outlet::setText(lblTotalFee_, DisplayText::money(bill->total.floatValue()));
  Outlet::setText(lblOtherFee_, DisplayText::money(bill->other_fee.floatValue()));
}

void VLOrderPriceListViewController::viewWillAppear(bool /*animated*/) {
  navigationItem().setHidesBackButton(true);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void VLOrderPriceListViewController::viewWillDisappear(bool /*animated*/) {
  // This undoes the bar shown in viewWillAppear for whatever screen comes next.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

void VLOrderPriceListViewController::btnRatingOnClick() {
  auto rating = VLAppraiseViewController::create();
  // Without an order the rating screen gets an empty id.
  rating->setOrderID(order_ ? order_->order_id() : platform::Value());
  // Without a navigation controller the rating screen is created but never shown.
  if (auto navigation = navigationController()) navigation->pushViewController(rating, true);
}
