/*
 * Fills the receipt labels once from the bill of the order handed in by setOrder, adding each unit
 * text.
 */
#include "wallet/ReceiptVC.h"

#include "app/model/Bill.h"
#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"

std::shared_ptr<ReceiptVC> ReceiptVC::create() {
  return std::shared_ptr<ReceiptVC>(new ReceiptVC());
}

void ReceiptVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("lblStartPrice", lblStartPrice_);
  connections.outlet("lblTrip", lblTrip_);
  connections.outlet("lblTripPrice", lblTripPrice_);
  connections.outlet("lblTime", lblTime_);
  connections.outlet("lblTimePrice", lblTimePrice_);
  connections.outlet("lblAllPrice", lblAllPrice_);
  connections.action("back", &ReceiptVC::back);
  connections.action("seeActiontrack", &ReceiptVC::seeActiontrack);
}

// The order is read only here, so setOrder must come before the view loads; a later call does not
// refresh the labels.
void ReceiptVC::viewDidLoad() {
  // With no order, or with a bill that is not a Bill, a default Bill fills the labels so each one
  // still shows its unit.
  const Bill none;
  const auto bill = order_ != nullptr ? order_->bill.objectAs<Bill>() : nullptr;
  const Bill& b = bill != nullptr ? *bill : none;
  Outlet::setText(lblStartPrice_, DisplayText::of(b.base_price));
  Outlet::setText(lblTrip_, DisplayText::of(b.distance) + "公里");
  Outlet::setText(lblTripPrice_, DisplayText::of(b.price_per_kilometer) + "元/公里");
  Outlet::setText(lblTime_, DisplayText::of(b.loading_time) + "分钟");
  Outlet::setText(lblTimePrice_, DisplayText::of(b.price_per_loading_time_unit) + "元/分钟");
  // The total is read in single precision: 1234567.89 shows as 1234567.88.
  Outlet::setText(lblAllPrice_, DisplayText::money(b.total.floatValue()) + "  元");
}

void ReceiptVC::back() {
  dismissViewControllerAnimated(true);
}
