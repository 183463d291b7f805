// OrderTime: how old an order is, from a server time text ("yyyy-MM-dd HH:mm:ss" in the device's
// time zone), in whole seconds of the main run loop's clock. The arithmetic is 64-bit and
// saturates, so a time in the far past or the far future never wraps.
//
//   std::int64_t age = OrderTime::createTimeSinceNow(order->order_start_time);   // 0: unparsable
//   if (age <= OrderTime::kOpenSeconds) list(order);
//
// Main thread only (it reads the main run loop's clock).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"

namespace OrderTime {

// How long an order stays open to grabs after it was made.
inline constexpr std::int64_t kOpenSeconds = 1800;

// The date the text shows; none when the value is not a text or does not parse.
std::optional<platform::Date> dateFromString(const platform::Value& text);
// Now minus the date, truncated toward zero to whole seconds; negative for a date to come.
std::int64_t secondsSince(platform::Date date);
// secondsSince() of the text's date; 0 when the value is not a text or does not parse.
std::int64_t createTimeSinceNow(const platform::Value& time);
// a - b, held within the 64-bit range.
std::int64_t saturatingDifference(std::int64_t a, std::int64_t b);

}  // namespace OrderTime
