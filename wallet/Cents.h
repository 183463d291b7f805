// Cents: sums of money counted in whole cents, so that a balance less a withdrawal is exact
// (86.50 less 50 leaves 36.50, not a sum a binary fraction away from it).
//
//   std::optional<std::int64_t> amount = Cents::ofAmount("50");    // 5000
//   std::string left = Cents::less("86.50", *amount);              // "36.50"
//
// Stateless; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Cents {

// The cents of an amount as a driver types it: digits, optionally followed by a point and one
// or two digits. None for anything else (a sign, a blank, an exponent, a third decimal); an
// amount of more digits than a count holds is the largest count.
std::optional<std::int64_t> ofAmount(std::string_view text);

// The cents of a balance as the server writes it (a text, or a number's text form): the decimal
// number it starts with, optionally signed. Decimals beyond the second are dropped, so that no
// amount passes that the balance does not hold; 0 when the text starts with no number.
std::int64_t ofBalance(std::string_view text);

// The cents with two decimals: "36.50", "-0.05".
std::string text(std::int64_t cents);

// The text of the balance less the cents (at least 0 of them).
std::string less(std::string_view balance, std::int64_t cents);

}  // namespace Cents
