/*
 * Formats server values for labels: field turns a nil value into an empty text, and fixed prints a
 * number with printf's %.*f.
 */
#include "trip/TripText.h"

#include <array>
#include <cstdio>

namespace TripText {

std::string field(const platform::Value& value) {
  return value.isNil() ? std::string() : value.description();
}

std::string fixed(double number, int decimals) {
  std::array<char, 64> buffer{};
  const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, number);
  // A negative length is a formatting error and gives an empty text.
  if (length < 0) return {};
  // The length excludes the terminator, so the text fits when it is below 64. For example, 1e70
  // with 2 decimals needs 74 characters and goes on to the second pass.
  if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
  // Only numbers beyond 1e60 or so need more room.
  std::string wide(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(wide.data(), wide.size(), "%.*f", decimals, number);
  // Drops the slot that only the terminator needed.
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

}  // namespace TripText
