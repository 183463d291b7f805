// OrderRoutes: the stand-in server's answer to "/walker/order-detail": the order named by
// "order_id" for a signed-in driver, when it is his or still offered to all ("walker_id" 0),
// with its driver's public record under "walker" once it has one. Another driver's order and an
// unknown one are both refused with kNoSuchOrder, so the answer tells nobody whose an order is.
#pragma once

#include "tools/standin-server/DispatchState.h"

namespace standin {

constexpr int kNoSuchOrder = 4010;

void addOrderRoutes(Routes& routes);

// The driver's record as others may see it: without his token.
platform::Dictionary publicWalker(const Driver& driver);

}  // namespace standin
