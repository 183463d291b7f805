// Tariff: every price of the stand-in's orders, made from the rates its car types are published
// with ("/walker/walker-types", ReferenceData::walkerTypes): the base price covers the first base
// miles (kilometres), each kilometre after them costs the price per kilometre and each minute
// driven the price per minute; the owner's tip ("other_fee") comes on top. Every figure is
// rounded to the cent, none is negative, and a total is the sum of its parts:
//   total = distance_cost (the base price included) + time_cost + other_fee.
// So an order reads one price wherever it shows: its card, the announcement, its estimate, the
// bill at completion and the fare its driver is credited with.
//
//   Tariff::priceOrder(order, 17.2, 5);             // the estimate the order is offered with
//   Dictionary bill = Tariff::bill(ride, 5.0, 12);  // a ride's bill by its meter
//
// An order is priced by its car type ("type"); an unknown type by kDefaultCarType. Stateless.
#pragma once

#include <cstdint>

#include "platform/foundation/Value.h"

namespace standin::Tariff {

constexpr std::int64_t kDefaultCarType = 1;

// The fare for driving the order's car type that far, the base price included.
double distanceCost(const platform::Dictionary& order, double kilometres);
// A bill in the rates of the order's car type for the way and the minutes driven, with the
// order's tip: the rates, "distance", "walking_time", "distance_cost", "time_cost", "other_fee"
// and "total".
platform::Dictionary bill(const platform::Dictionary& order, double kilometres, double minutes);
// Prices the order for the way it is estimated at and the tip: "estimate_distance",
// "base_price", "distance_cost", "time_cost" (none yet), "other_fee", "total_cost" and its
// "estimate_bill" (the bill of that way, with the order's "remark").
void priceOrder(platform::Dictionary& order, double kilometres, double tip);
// The bill of an order paid at its estimate, as its completion hands it out: the estimate,
// with the order's id.
platform::Dictionary agreedBill(const platform::Dictionary& order);

}  // namespace standin::Tariff
