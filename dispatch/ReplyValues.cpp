/*
 * Reads loosely typed reply values in a fixed way: an order id comes only from a number or an
 * all-digit text, a number from a number or a whole decimal text, and an id turns back into its
 * decimal key. The text checks are local helpers, and no state is kept between calls.
 */
#include "dispatch/ReplyValues.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace ReplyValues {
namespace {

// The cast keeps bytes above 127, such as those of UTF-8 text, from reaching std::isdigit as
// negative values, which it does not accept.
bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, isDigit);
}

// Optional sign, digits with at most one point, and at least one digit.
bool isDecimalNumber(std::string_view text) {
  // The sign is stripped first, so "-" alone becomes empty text and fails, and "+.5" passes with
  // an empty whole part; "." alone is caught below.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return allDigits(text);
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return false;
  return (whole.empty() || allDigits(whole)) && (fraction.empty() || allDigits(fraction));
}

}  // namespace

std::optional<std::int64_t> orderIdOf(const platform::Value& value) {
  if (value.isNumber()) return value.integerValue();
  // A signed text such as "-3" is no id here, because the digits-only check runs before
  // integerValue.
  if (value.isText() && allDigits(value.text())) return value.integerValue();
  return std::nullopt;
}

bool isNumeric(const platform::Value& value) {
  return value.isNumber() || (value.isText() && isDecimalNumber(value.text()));
}

std::string idKey(std::int64_t orderId) {
  return std::to_string(orderId);
}

}  // namespace ReplyValues
