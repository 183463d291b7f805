/*
 * Converts a Utf16Range to and from the text "{location, length}". Parsing reads two runs of
 * digits in turn, with one cursor shared by both calls to nextNumber().
 */
#include "platform/ui/Utf16Range.h"

#include <limits>
#include <ostream>

namespace platform::ui {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The next run of digits at or after `at`, saturating; 0 when there is none.
std::uint64_t nextNumber(std::string_view text, std::size_t& at) {
  while (at < text.size() && !isDigit(text[at])) ++at;
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (; at < text.size() && isDigit(text[at]); ++at) {
    const auto digit = static_cast<std::uint64_t>(text[at] - '0');
    // If value × 10 + digit would pass the maximum, the value clamps to it and stays there for
    // every later digit.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return value;
}

}  // namespace

std::string stringFromRange(Utf16Range range) {
  return '{' + std::to_string(range.location) + ", " + std::to_string(range.length) + '}';
}

Utf16Range rangeFromString(std::string_view text) {
  std::size_t at = 0;
  Utf16Range range;
  // The cursor is shared, so the length search starts after the location's digits: "{4, 2}" stops
  // at ',' with 4, then reads 2. A sign is skipped, so "-3" reads as 3.
  range.location = nextNumber(text, at);
  range.length = nextNumber(text, at);
  return range;
}

std::ostream& operator<<(std::ostream& out, const Utf16Range& range) {
  return out << stringFromRange(range);
}

}  // namespace platform::ui
