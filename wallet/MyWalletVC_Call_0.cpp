/*
 * Fills one wallet payment row from a reply record: the outlets are wired by their scene names,
 * and showPayment writes the fee, date, owner name and fixed state into them.
 */
#include "wallet/MyWalletVC_Call_0.h"

#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"

std::shared_ptr<MyWalletVC_Call_0> MyWalletVC_Call_0::create() {
  return std::shared_ptr<MyWalletVC_Call_0>(new MyWalletVC_Call_0());
}

void MyWalletVC_Call_0::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("lblFare", lblFare);
  connections.outlet("lblFareState", lblFareState);
  connections.outlet("lblDate", lblDate);
  connections.outlet("lblName", lblName);
  connections.outlet("imgUser", imgUser);
  connections.outlet("imgState", imgState);
}

void MyWalletVC_Call_0::showPayment(const platform::Value& record) {
  // The fee is read as a double for DisplayText::money, and the two image views keep what the
  // scene drew.
  Outlet::setText(lblFare, "¥" + DisplayText::money(record["walker_fee"].doubleValue()));
  Outlet::setText(lblDate, DisplayText::of(record["updated_at"]));
  Outlet::setText(lblName, DisplayText::of(record["owner"]["name"]));
  Outlet::setText(lblFareState, kFareState);
}
