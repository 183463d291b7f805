/*
 * Parses sums into int64 cents and formats them back. ofAmount accepts only plain digits with at
 * most two decimals. ofBalance reads the signed number at the start of any text. Both hand their
 * digits to centsOf, which pads or cuts the decimals to two and saturates on overflow. less
 * subtracts in cents and clamps at the smallest count before formatting.
 */
#include "wallet/Cents.h"

#include <algorithm>
#include <limits>

namespace Cents {
namespace {

using Limits = std::numeric_limits<std::int64_t>;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, isDigit);
}

// The digits from the front of the text on, up to the first other character.
std::string_view leadingDigits(std::string_view text) {
  const auto end = std::ranges::find_if_not(text, isDigit);
  return text.substr(0, static_cast<std::size_t>(end - text.begin()));
}

// Whole units and their first two decimals as cents; the largest count when they do not fit.
std::int64_t centsOf(std::string_view whole, std::string_view decimals) {
  // Whole "12" with decimals "5" gives "125", then one "0" pads it to "1250", so 1250 cents; with
  // no decimals, "00" is added.
  std::string digits(whole);
  digits += decimals.substr(0, 2);
  digits.append(2 - std::min<std::size_t>(decimals.size(), 2), '0');
  std::int64_t cents = 0;
  for (const char c : digits) {
    const int digit = c - '0';
    // The check is cents * 10 + digit > max solved for cents, so it stops before any overflow.
    if (cents > (Limits::max() - digit) / 10) return Limits::max();
    cents = cents * 10 + digit;
  }
  return cents;
}

}  // namespace

std::optional<std::int64_t> ofAmount(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // The whole part must not be empty: ".5" and "" give none.
  if (!allDigits(whole)) return std::nullopt;
  if (point == std::string_view::npos) return centsOf(whole, {});
  const std::string_view decimals = text.substr(point + 1);
  // "5." has empty decimals, so it gives none too.
  if (!allDigits(decimals) || decimals.size() > 2) return std::nullopt;
  return centsOf(whole, decimals);
}

std::int64_t ofBalance(std::string_view text) {
  const bool negative = text.starts_with('-');
  // Only one sign is taken: "--1" leaves "-1", whose leading digits are empty, so the result is 0.
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const std::string_view whole = leadingDigits(text);
  text.remove_prefix(whole.size());
  const std::string_view decimals =
      text.starts_with('.') ? leadingDigits(text.substr(1)) : std::string_view();
  const std::int64_t cents = centsOf(whole, decimals);
  // Negating the largest count stays in range, so saturation holds for negative balances too.
  return negative ? -cents : cents;
}

std::string text(std::int64_t cents) {
  // The magnitude unsigned, so that the smallest count has one too.
  const std::uint64_t magnitude =
      cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  // -5 cents gives fraction 5, padded by ".0" to "-0.05"; 3650 gives "36.50".
  const std::uint64_t fraction = magnitude % 100;
  return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + (fraction < 10 ? ".0" : ".") +
         std::to_string(fraction);
}

std::string less(std::string_view balance, std::int64_t cents) {
  const std::int64_t held = ofBalance(balance);
  // held - cents would fall below the smallest count; this comparison, exact for cents of at least
  // 0, clamps instead.
  return text(held < Limits::min() + cents ? Limits::min() : held - cents);
}

}  // namespace Cents
