// DateFormat: dates to and from text with a pattern, in the device's time zone.
//
// Pattern fields: yyyy (or y) year, MM month, dd day, HH hour 0-23, mm minute, ss second (each of
// these one or two letters: two pad with a zero) and S, SS or SSS for the fraction of a second.
// Anything else that is not a letter is literal text, as is everything in single quotes ('' is a
// quote). The device's zone (TimeZone::current()) is looked up on every call, so a change of
// zone applies at once. Fields missing from a pattern read as 1970-01-01 00:00:00.000.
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
// range (no 13th month, no 30 February), or when the pattern has a letter not listed above.
// Numbers may drop their leading zeros except where two number fields abut ("yyyyMMdd").
std::optional<Date> parse(std::string_view text, std::string_view pattern);

// The date as text; empty when the pattern has a letter not listed above or the date is outside
// the years 1 to 9999.
std::string format(Date date, std::string_view pattern);

}  // namespace platform::DateFormat
