// Money: amounts as the stand-in server counts them: whole cents, written with two decimals.
// Prices are rounded to the cent once, where they are made; sums are taken in cents, so a
// balance can always be withdrawn to zero.
//
//   const std::int64_t fare = Money::cents(66.6);   // 6660
//   Money::text(fare);                              // "66.60"
//   Money::parse("1.234");                          // none: a third decimal is no money
//
// Stateless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace standin::Money {

// The amount in cents, rounded to the nearest one.
std::int64_t cents(double amount);
double amount(std::int64_t cents);
// The amount rounded to the cent.
double rounded(double amount);
// "12.50"
std::string text(std::int64_t cents);
// The cents of an amount as a person types it: digits, with at most two after a point ("50",
// "0.5", "12.34"); none for anything else ("1.234", "-1", "1e3", "", "1,5").
std::optional<std::int64_t> parse(std::string_view typed);

}  // namespace standin::Money
