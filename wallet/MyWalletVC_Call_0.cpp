#include "wallet/MyWalletVC_Call_0.h"

#include "wallet/FieldText.h"

using FieldText::put;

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
  put(lblFare, "¥" + FieldText::fixed2(record["walker_fee"].doubleValue()));
  put(lblDate, FieldText::shown(record["updated_at"]));
  put(lblName, FieldText::shown(record["owner"]["name"]));
  put(lblFareState, kFareState);
}
