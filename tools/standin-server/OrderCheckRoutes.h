// OrderCheckRoutes: "/standin/expect-order", with which a device scenario checks an order on the
// server: the form names the order ("order_id") and the fields it expects, each compared as text
// ({"order_id": 161, "status": 8, "owner_rating": 4}). It answers 200 with the order when every
// field matches, 409 naming the first that does not (so the device's server command fails),
// 404 for an unknown order and 400 without "order_id".
#pragma once

#include "tools/standin-server/DispatchState.h"

namespace standin {

void addOrderCheckRoutes(Routes& routes);

}  // namespace standin
