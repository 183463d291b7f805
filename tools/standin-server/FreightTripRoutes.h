// FreightTripRoutes: the stand-in server's side of a freight order under way, and the paths with
// which a scenario plays its owner and its receivers.
//
// The driver's requests (his "walker_id" and "token", and an order of his; "4003" otherwise):
//   "/walker/walk-started"      an order in state 3 or 4 moves to 5 (the trip has started);
//   "/walker/walk-completed"    an order in state 5 moves to 7 (completed), every stop delivered;
//                               the reply's data holds "bill" (its estimate: an order is paid
//                               the price it was offered at) and "order";
//   "/walker/order-terminated"  an order in state 2 to 5 moves to -1 (cancelled by the driver),
//                               his reason kept as "cancel_reason".
// An order that is not his (or unknown) is refused with kNoSuchOrder, one in a state that does
// not allow the request with kWrongOrderState.
//
// The scenario's own paths ("order_id" in the form; an unknown order answers HTTP 404):
//   "/standin/owner-confirm"    the owner confirms the trip ("owner_confirmed" 1);
//   "/standin/stop-delivered"   the next undelivered stop is delivered (its "status" 1);
//   "/standin/owner-cancel"     the owner cancels: state -3 with "remark" as his reason. The
//                               device hears of it from the push 2004 the scenario delivers.
#pragma once

#include "tools/standin-server/DispatchState.h"
#include "tools/standin-server/DriverStep.h"
#include "tools/standin-server/OrderRoutes.h"

namespace standin {

void addFreightTripRoutes(Routes& routes);

}  // namespace standin
