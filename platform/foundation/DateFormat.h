// DateFormat: dates to and from text with a pattern of ICU's pattern language ("yyyy-MM-dd
// HH:mm:ss"), in the device's time zone and language, with the digits 0-9 and the Gregorian
// calendar.
//
// Parsing is ICU's strict parsing: the whole text must match, every field in its range (no 13th
// month, no 30 February, no hour 24); numbers without their leading zeros are read by one-letter
// fields ("d", not "dd"). A wall-clock time the zone shows twice is its first showing; one it
// skips is read with the offset in force before the skip. Fields missing from a pattern read as
// 1970-01-01 00:00:00.000. The device's zone (TimeZone::current()) is looked up on every call, so
// a change of zone applies at once.
//
//   std::optional<Date> at = DateFormat::parse("2024-05-01 08:30:00", "yyyy-MM-dd HH:mm:ss");
//   std::string shown = DateFormat::format(*at, "MM-dd HH:mm");   // "05-01 08:30"
//
// Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Clock.h"

namespace platform::DateFormat {

// The date the text shows; nullopt unless the whole text matches the pattern with every field in
// range.
std::optional<Date> parse(std::string_view text, std::string_view pattern);

// The date as text; empty when ICU cannot format the pattern or the date is outside the years 1
// to 9999.
std::string format(Date date, std::string_view pattern);

}  // namespace platform::DateFormat
