/*
 * Converts between floating amounts and whole cents and writes cents as two-decimal text. It also
 * reads typed amounts into cents digit by digit, without going through floating point.
 */
#include "tools/standin-server/Money.h"

#include <cmath>
#include <cstdio>

namespace standin::Money {
namespace {

constexpr double kCentsPerUnit = 100;
constexpr std::size_t kDecimals = 2;
// More digits than this would not fit the cents in 64 bits.
constexpr std::size_t kMaxWholeDigits = 15;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::int64_t cents(double amount) {
  // llround rounds halves away from zero: 0.125 gives 12.5 cents and so 13.
  return std::llround(amount * kCentsPerUnit);
}

double amount(std::int64_t cents) {
  return static_cast<double>(cents) / kCentsPerUnit;
}

double rounded(double value) {
  return amount(cents(value));
}

std::string text(std::int64_t cents) {
  char written[32];
  // The text is formed from the floating amount, so %.2f also writes the minus sign of a negative
  // balance.
  std::snprintf(written, sizeof written, "%.2f", amount(cents));
  return written;
}

std::optional<std::int64_t> parse(std::string_view typed) {
  const std::size_t point = typed.find('.');
  const std::string_view whole = typed.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : typed.substr(point + 1);
  // The limits are checked before the digit loops so the value cannot overflow: 15 whole digits
  // plus 2 decimals stay below the 64-bit maximum.
  if (whole.size() > kMaxWholeDigits || fraction.size() > kDecimals) return std::nullopt;
  // A bare "." or an empty text is no amount, but ".5" and "5." are, giving 50 and 500 cents.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : whole) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // Both decimal places are always appended, padded with zeros: "12.3" builds 12, then 123, then
  // 1230.
  for (std::size_t i = 0; i < kDecimals; ++i) {
    if (i < fraction.size() && !isDigit(fraction[i])) return std::nullopt;
    value = value * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  }
  return value;
}

}  // namespace standin::Money
