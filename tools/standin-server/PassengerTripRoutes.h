// PassengerTripRoutes: the stand-in server's side of a passenger-style order (car type 7) under
// way, from the driver's arrival at the passenger to the rating of the owner.
//
// The driver's requests (his "walker_id" and "token", and an order of his; "4003" otherwise):
//   "/walker/walker-arrived"    an order in state 2 or 3 moves to 4 (waiting for the passenger);
//   "/walker/walker-started"    an order in state 4 moves to 5 (the ride has started) and its
//                               running figures start at the form's position;
//   "/walker/taxi-completed"    an order in state 5 moves to 6 (at the destination) with its bill
//                               of the way and the whole minutes driven, in the tariff of its car
//                               type, and the tip; the reply's data holds "bill" and "order".
// The refusals are DriverStep's.
//
// "/taxi/running-detail" ("order_id", "longitude", "latitude"; no driver pair) answers the
// running figures of the order: the distance driven (each position adds its straight-line
// distance from the one before), the minutes since the start (as text, as the server sends it)
// and the fare for that distance in the tariff of its car type (Tariff).
#pragma once

#include "tools/standin-server/DispatchState.h"

namespace standin {

void addPassengerTripRoutes(Routes& routes);

}  // namespace standin
