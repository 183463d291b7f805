/*
 * Parses and formats dates through the platform's DateFormat, tests two dates for the same
 * calendar day by formatting both, draws a random date from the past 360 days, and converts
 * between a Date, used here as a plain double of seconds since 1970, and numbers or text.
 */
#include "app/ui/CRBoostDate.h"

#include <cstdint>
#include <random>

#include "platform/foundation/DateFormat.h"
#include "platform/foundation/RunLoop.h"

namespace CRBoost::date {

namespace {

// 360 days of 86,400 seconds.
constexpr std::int64_t kSecondsIn360Days = 31'104'000;

}  // namespace

std::optional<Date> dateWithString(const std::optional<std::string>& text,
                                   const std::optional<std::string>& format) {
  if (!text || !format) return std::nullopt;
  return platform::DateFormat::parse(*text, *format);
}

std::optional<std::string> stringWithTemplate(Date date, const std::optional<std::string>& format) {
  if (!format) return std::nullopt;
  return platform::DateFormat::format(date, *format);
}

bool isSameDay(Date date, Date other) {
  constexpr const char* kDay = "yyyy-MM-dd";
  // Empty for a date the calendar cannot show, which is nobody's day.
  const std::string day = platform::DateFormat::format(date, kDay);
  return !day.empty() && day == platform::DateFormat::format(other, kDay);
}

Date dateWithinYear() {
  // Seeded once, on the first call, and shared by every later call.
  static std::mt19937_64 engine{std::random_device{}()};
  // Both bounds are inclusive, hence the - 1: offsets run from 0 to 31,103,999 seconds.
  std::uniform_int_distribution<std::int64_t> seconds(0, kSecondsIn360Days - 1);
  return platform::RunLoop::main().now() - static_cast<double>(seconds(engine));
}

Date dateWithTimeIntervalSince1970Number(const platform::Value& number) {
  return number.doubleValue();
}

Date dateWithTimeIntervalSince1970String(std::string_view text) {
  return platform::doubleValueOfText(text);
}

std::string timeIntervalSince1970String(Date date) {
  return std::to_string(date);  // "%f"
}

double timeIntervalSince1970Number(Date date) {
  return date;
}

double timeIntervalSince1970Number13(Date date) {
  // 1.5 seconds gives 1500.0; fractions of a millisecond stay.
  return date * 1000.0;
}

}  // namespace CRBoost::date
