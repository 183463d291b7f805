// RewardRoutes: how the stand-in server completes a reward order ("order_type" 10). The driver
// finishes it with "/walker/walk-completed" in state 3, 4 or 5: it moves to 7 (completed) and
// its "award_price" goes to his "balance"; the reply's data holds "bill" (the award as its
// "total") and "order". Every other order's completion is left to the route registered for the
// path before (the freight trip's), or refused with kWrongOrderState when there is none. The
// refusals are DriverStep's.
#pragma once

#include "tools/standin-server/DispatchState.h"

namespace standin {

// Registers after the freight trip's routes, whose completion it takes reward orders from.
void addRewardRoutes(Routes& routes);

}  // namespace standin
