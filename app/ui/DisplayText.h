// DisplayText: the text a screen shows for a server or stored value, and the shared forms of
// amounts, figures, dates and the wait clock. Every label, field and alert that shows such a value
// goes through it, so that none ever reads "(null)", "<null>" or a printed record.
//
//   label->setText(DisplayText::of(order->starting_address));       // "" when the order has none
//   label->setText("¥" + DisplayText::money(fee.doubleValue()));     // "¥60.00"
//   label->setText(DisplayText::oneDecimal(entity.distance) + "公里");  // "3.5公里"
//   label->setText(DisplayText::date(notice.updated_at));           // "2024-05-01"
//   if (auto clock = DisplayText::waitClock(307)) label->setText(*clock);   // "05:07s"
//
// Stateless; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace DisplayText {

// The characters of a server time ("yyyy-MM-dd HH:mm:ss") that make its date.
inline constexpr std::size_t kDateLength = 10;
// The wait clock shows the minutes within the hour up to this one.
inline constexpr std::int64_t kLastWaitMinute = 29;

// A text as it is, a number in its text form (12 gives "12", 12.5 "12.5", a bool "1" or "0"),
// and the empty text for anything else: absent, null, a list, a dictionary, bytes or an object.
std::string of(const platform::Value& value);
// An amount with two decimals ("%.2f"): 12.345 gives "12.35".
std::string money(double amount);
// A number with one decimal ("%.1f"): kilometres and minutes, and the amounts of the
// passenger-style cards and panel.
std::string oneDecimal(double number);
// The date of a server time: the first kDateLength characters of its text, or all of a shorter
// one.
std::string date(const platform::Value& time);
// The wait clock of the passenger-style card and bar after `seconds` (0 or more) of waiting:
// "%02d:%02ds" of the minutes within the hour and the seconds ("05:07s"); none from the 30th
// minute of each hour on.
std::optional<std::string> waitClock(std::int64_t seconds);

}  // namespace DisplayText
