/*
 * Wires the ten shared outlets of an order-history row by their nib names; OrderHistoryVC_Call_1
 * runs this declareConnections first and adds lblDate after it.
 */
#include "wallet/OrderHistoryVC_Call_0.h"

// Instances come only from create, because the constructor is protected.
std::shared_ptr<OrderHistoryVC_Call_0> OrderHistoryVC_Call_0::create() {
  return std::shared_ptr<OrderHistoryVC_Call_0>(new OrderHistoryVC_Call_0());
}

void OrderHistoryVC_Call_0::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("lblTime", lblTime);
  connections.outlet("imgPaymentTerms", imgPaymentTerms);
  connections.outlet("lblPaymentTerms", lblPaymentTerms);
  connections.outlet("lblState", lblState);
  connections.outlet("lblStart", lblStart);
  connections.outlet("lblEnd", lblEnd);
  connections.outlet("lblFees", lblFees);
  connections.outlet("imgDriverPhoto", imgDriverPhoto);
  connections.outlet("lblDriverName", lblDriverName);
  connections.outlet("lblDriverScore", lblDriverScore);
}
