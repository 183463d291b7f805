// HistoryRoutes: the stand-in server's answers for the order histories:
//   "//walker/history"  the signed-in driver's finished and cancelled orders as history records:
//                       the order with its "owner" and a "bill" that carries "walking_time"
//                       (minutes from the walk's start to its completion);
//   "/walker/track"     the route driven for one of his orders ("order_id"): the order's
//                       "walk_locations", else points along the straight line from the start to
//                       the destination; kUnknownOrder for an order that is not his;
//   "/owner/history"    the orders of the driver whose "token" alone is sent ("4003" for none),
//                       each with its "walker" and "bill".
#pragma once

#include "tools/standin-server/DispatchState.h"

namespace standin {

constexpr int kUnknownOrder = 5004;
// Points of a route drawn without a recorded track: the start, the destination and those between.
constexpr int kStraightRoutePoints = 6;

void addHistoryRoutes(Routes& routes);

}  // namespace standin
