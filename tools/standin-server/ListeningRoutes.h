// ListeningRoutes: the stand-in server's answers for the listening screen: the driver's duty
// state ("/walker/check-state", "/walker/toggle-state"), the order poll
// ("/walker/available-orders": the orders on offer while the driver is on duty, and the ids of
// his own open orders) and the grab ("/walker/respond-order": the first driver wins, the next
// gets kWrongOrderState, an unknown order kNoSuchOrder). "/standin/offer-order" puts a new order
// on offer while the server runs.
//
//   server standin/offer-order {"remark": "两箱水果"}      # the device's server command
#pragma once

#include "tools/standin-server/DispatchState.h"

namespace standin {

void addListeningRoutes(Routes& routes);

}  // namespace standin
