/*
 * Fills one withdrawal row. The first label always reads kQuickWithdrawal, the second the record's
 * "updated_at", and the third its "trans_price" followed by "元".
 */
#include "wallet/HistoryAlipayVC_Call_0.h"

#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"

std::shared_ptr<HistoryAlipayVC_Call_0> HistoryAlipayVC_Call_0::create() {
  return std::shared_ptr<HistoryAlipayVC_Call_0>(new HistoryAlipayVC_Call_0());
}

void HistoryAlipayVC_Call_0::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("lblQuicklyWithdraw", lblQuicklyWithdraw);
  connections.outlet("lblDate", lblDate);
  connections.outlet("lblMoney", lblMoney);
}

void HistoryAlipayVC_Call_0::showTransfer(const platform::Value& record) {
  Outlet::setText(lblQuicklyWithdraw, kQuickWithdrawal);
  Outlet::setText(lblDate, DisplayText::of(record["updated_at"]));
  Outlet::setText(lblMoney, DisplayText::of(record["trans_price"]) + "元");
}
