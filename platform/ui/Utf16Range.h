// Utf16Range: a span of a text as the platform counts it, in UTF-16 code units from the start, with
// its text form "{location, length}".
//
//   Utf16Range link{4, 2};
//   stringFromRange(link);             // "{4, 2}"
//   rangeFromString("{4, 2}");         // {4, 2}
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace platform::ui {

struct Utf16Range {
  std::uint64_t location = 0;
  std::uint64_t length = 0;

  // False when the end does not fit in 64 bits either.
  constexpr bool endsWithin(std::uint64_t textLength) const {
    return location <= textLength && length <= textLength - location;
  }
  bool operator==(const Utf16Range&) const = default;
};

std::string stringFromRange(Utf16Range range);
// The platform's lenient reading: the first two runs of digits are the location and the length
// (a missing one is 0; a number past 64 bits saturates), whatever stands around them.
Utf16Range rangeFromString(std::string_view text);

std::ostream& operator<<(std::ostream& out, const Utf16Range& range);

}  // namespace platform::ui
