#include "wallet/HistoryAlipayVC_Call_0.h"

#include "wallet/FieldText.h"

using FieldText::put;
using FieldText::shown;

std::shared_ptr<HistoryAlipayVC_Call_0> HistoryAlipayVC_Call_0::create() {
  return std::shared_ptr<HistoryAlipayVC_Call_0>(new HistoryAlipayVC_Call_0());
}

void HistoryAlipayVC_Call_0::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("lblQuicklyWithdraw", lblQuicklyWithdraw);
  connections.outlet("lblDate", lblDate);
  connections.outlet("lblMoney", lblMoney);
}

void HistoryAlipayVC_Call_0::showTransfer(const platform::Value& record) {
  put(lblQuicklyWithdraw, kQuickWithdrawal);
  put(lblDate, shown(record["updated_at"]));
  put(lblMoney, shown(record["trans_price"]) + "元");
}
