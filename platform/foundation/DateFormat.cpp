#include "platform/foundation/DateFormat.h"

#include <unicode/basictz.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/foundation/TimeZone.h"

namespace platform::DateFormat {

namespace {

constexpr Date kFirstDate = -62'135'596'800.0;  // 0001-01-01 00:00:00 UTC
constexpr Date kEndDate = 253'402'300'800.0;    // 10000-01-01 00:00:00 UTC
constexpr double kMillisPerSecond = 1000;
// The calendar is Gregorian at every date, before 1582 as well, as the dates the server sends.
constexpr UDate kProlepticGregorian = -1e300;

icu::UnicodeString unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

// A format of one pattern in the device's locale, on a Gregorian calendar in `zone`; null when
// ICU refuses the pattern.
std::unique_ptr<icu::SimpleDateFormat> makeFormat(std::string_view pattern,
                                                  const icu::TimeZone& zone) {
  UErrorCode status = U_ZERO_ERROR;
  // The device's language for names of months and days, but the digits 0-9 and the Gregorian
  // calendar whatever the region, as the server's dates are written.
  icu::Locale locale = icu::Locale::getDefault();
  locale.setKeywordValue("numbers", "latn", status);
  locale.setKeywordValue("calendar", "gregorian", status);
  auto format = std::make_unique<icu::SimpleDateFormat>(unicode(pattern), locale, status);
  auto calendar = std::make_unique<icu::GregorianCalendar>(zone, locale, status);
  calendar->setGregorianChange(kProlepticGregorian, status);
  if (U_FAILURE(status)) return nullptr;
  format->adoptCalendar(calendar.release());
  // Strict: fields in their ranges, the pattern's literals matched as they stand, one pattern.
  format->setLenient(false);
  format->setBooleanAttribute(UDAT_PARSE_PARTIAL_LITERAL_MATCH, false, status);
  format->setBooleanAttribute(UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false, status);
  return U_SUCCESS(status) ? std::move(format) : nullptr;
}

// The two formats of a pattern: the one that reads wall-clock fields (in UTC, where every wall
// time exists; the device's zone then places them) and the one that writes in the device's zone.
struct Formats {
  std::string pattern;
  std::unique_ptr<icu::SimpleDateFormat> reader;
  std::unique_ptr<icu::Calendar> readFields;  // what the reader read, before it becomes a date
  std::unique_ptr<icu::SimpleDateFormat> writer;
  std::shared_ptr<const TimeZone> writerZone;
};

// The formats of the patterns a thread used last: making one costs far more than using it.
Formats& formatsOf(std::string_view pattern) {
  thread_local std::array<Formats, 8> recent;
  thread_local std::size_t next = 0;
  for (Formats& formats : recent) {
    if (formats.reader && formats.pattern == pattern) return formats;
  }
  Formats& formats = recent[next];
  next = (next + 1) % recent.size();
  const std::shared_ptr<const TimeZone> utc = TimeZone::utc();
  formats = Formats{std::string(pattern), makeFormat(pattern, utc->icuZone()), nullptr,
                    makeFormat(pattern, utc->icuZone()), utc};
  if (formats.reader) formats.readFields.reset(formats.reader->getCalendar()->clone());
  return formats;
}

}  // namespace

std::optional<Date> parse(std::string_view text, std::string_view pattern) {
  Formats& formats = formatsOf(pattern);
  if (!formats.reader || !formats.readFields) return std::nullopt;
  icu::Calendar& fields = *formats.readFields;
  fields.clear();
  // A text with a zone of its own leaves that zone behind.
  if (fields.getTimeZone() != formats.reader->getTimeZone()) {
    fields.setTimeZone(formats.reader->getTimeZone());
  }
  const icu::UnicodeString unicodeText = unicode(text);
  icu::ParsePosition position(0);
  formats.reader->parse(unicodeText, fields, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != unicodeText.length()) {
    return std::nullopt;
  }
  // A text that gives its own zone or offset names its instant; any other shows the device's
  // wall clock.
  const bool zoned = fields.isSet(UCAL_ZONE_OFFSET) || fields.isSet(UCAL_DST_OFFSET) ||
                     fields.getTimeZone() != formats.reader->getTimeZone();
  UErrorCode status = U_ZERO_ERROR;
  const UDate read = fields.getTime(status);  // the strict calendar refuses fields out of range
  if (U_FAILURE(status)) return std::nullopt;
  const UDate instant = zoned ? read : TimeZone::current()->utcMillisFromLocal(read);
  return instant / kMillisPerSecond;
}

std::string format(Date date, std::string_view pattern) {
  if (!std::isfinite(date) || date < kFirstDate || date >= kEndDate) return {};
  Formats& formats = formatsOf(pattern);
  if (!formats.writer) return {};
  const std::shared_ptr<const TimeZone> zone = TimeZone::current();
  if (zone != formats.writerZone) {
    formats.writer->setTimeZone(zone->icuZone());
    formats.writerZone = zone;
  }
  // Whole microseconds first, so that 0.123 s stored as 0.12299999... still shows 123 ms; then
  // the millisecond it falls in.
  const double micros = std::round(date * 1e6);
  const UDate millis = std::floor(micros / kMillisPerSecond);
  icu::UnicodeString shown;
  icu::FieldPosition field;
  UErrorCode status = U_ZERO_ERROR;
  formats.writer->format(millis, shown, field, status);
  std::string out;
  if (U_SUCCESS(status)) shown.toUTF8String(out);
  return out;
}

}  // namespace platform::DateFormat
