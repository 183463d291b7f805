// CRBoost::date: dates read and written with a format string, and dates to and from seconds
// since 1970.
//
// Parsing and formatting use the platform's date patterns (DateFormat) in the device's time zone,
// looked up again at every call; nothing of one call's format carries over to the next. "Now"
// is the main run loop's clock, so tests control it.
//
//   std::optional<Date> at =
//       CRBoost::date::dateWithString(reply["created_at"].text(), "yyyy-MM-dd HH:mm:ss");
//   std::optional<std::string> shown = CRBoost::date::stringWithTemplate(*at, "MM-dd HH:mm");
//
// Main thread only (dateWithinYear reads the main run loop's clock and a shared random source).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"

namespace CRBoost::date {

using platform::Date;

// Nil when the text or the format is nil, or when the text does not match the format.
std::optional<Date> dateWithString(const std::optional<std::string>& text,
                                   const std::optional<std::string>& format);
// Nil when the format is nil.
std::optional<std::string> stringWithTemplate(Date date, const std::optional<std::string>& format);

// Same year, month and day in the device's time zone.
bool isSameDay(Date date, Date other);

// Now minus a uniformly random whole number of seconds below 360 days.
Date dateWithinYear();

// The date at the number's (the text's) double value of seconds since 1970-01-01 00:00:00 UTC.
Date dateWithTimeIntervalSince1970Number(const platform::Value& number);
Date dateWithTimeIntervalSince1970String(std::string_view text);

// Seconds since 1970 with six decimals ("%f").
std::string timeIntervalSince1970String(Date date);
double timeIntervalSince1970Number(Date date);
// Milliseconds since 1970, not rounded.
double timeIntervalSince1970Number13(Date date);

}  // namespace CRBoost::date
