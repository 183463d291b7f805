/*
 * Formats values for display: fixed() prints with snprintf into a stack buffer and retries into an
 * exact-size string when the result is longer, and of() keeps only text and numbers.
 */
#include "app/ui/DisplayText.h"

#include <array>
#include <cstdio>

#include "platform/ui/TextInput.h"

namespace DisplayText {
namespace {

// "%.Nf" of the number, however long it gets (1e300 has 301 digits before the point).
std::string fixed(double number, int decimals) {
  std::array<char, 64> buffer{};
  const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, number);
  if (length < 0) return {};
  // snprintf returns the full length even when it truncates, so a 63-character result fits with
  // its terminator and a 64-character one takes the second print.
  if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
  std::string wide(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(wide.data(), wide.size(), "%.*f", decimals, number);
  // Drops the slot snprintf needed for its terminator.
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

}  // namespace

std::string of(const platform::Value& value) {
  if (value.isText()) return value.text();
  if (value.isNumber()) return value.description();
  return {};
}

std::string money(double amount) {
  return fixed(amount, 2);
}

std::string oneDecimal(double number) {
  return fixed(number, 1);
}

std::optional<std::string> waitClock(std::int64_t seconds) {
  constexpr std::int64_t kSecondsPerMinute = 60;
  constexpr std::int64_t kMinutesPerHour = 60;
  // Minutes within the hour: 307 s gives 5 minutes and 7 seconds, "05:07s", and 3700 s gives 61 %
  // 60 = 1.
  const std::int64_t minutes = seconds / kSecondsPerMinute % kMinutesPerHour;
  // 1900 s is minute 31, so no clock is shown.
  if (minutes > kLastWaitMinute) return std::nullopt;
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%02lld:%02llds", static_cast<long long>(minutes),
                static_cast<long long>(seconds % kSecondsPerMinute));
  return std::string(text.data());
}

std::string date(const platform::Value& time) {
  std::string day;
  std::size_t taken = 0;
  for (const std::string& character : platform::ui::TextInput::characters(of(time))) {
    // Counts characters, not bytes, so multibyte text is not cut mid-character; the loop stops
    // once ten have been taken.
    if (taken++ == kDateLength) break;
    day += character;
  }
  return day;
}

}  // namespace DisplayText
