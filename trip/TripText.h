// TripText: the texts the trip screens show for the server's values: a field as a label shows it
// (nothing for a missing or null one, never "(null)") and numbers with a fixed count of decimals.
//
//   label->setText(TripText::field(order->starting_address));    // "" when the order has none
//   label->setText(TripText::fixed(bill->total.floatValue(), 2));  // "12.35" for 12.345
//
// Stateless; any thread.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

namespace TripText {

// The value's "%@" text; empty for an absent or null value.
std::string field(const platform::Value& value);
// "%.Nf" of the number, N being `decimals`.
std::string fixed(double number, int decimals);

}  // namespace TripText
