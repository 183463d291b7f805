#include "dispatch/OrderTime.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/model/ServerTime.h"
#include "app/ui/CRBoostDate.h"
#include "platform/foundation/RunLoop.h"

namespace OrderTime {
namespace {

using Limits = std::numeric_limits<std::int64_t>;

// The double's whole part as a 64-bit integer, held within the range.
std::int64_t saturated(double seconds) {
  const double whole = std::trunc(seconds);
  // 2^63 is exact as a double; every double below it converts without overflow.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (std::isnan(whole)) return 0;
  if (whole >= kTwoTo63) return Limits::max();
  if (whole < -kTwoTo63) return Limits::min();
  return static_cast<std::int64_t>(whole);
}

}  // namespace

std::optional<platform::Date> dateFromString(const platform::Value& text) {
  if (!text.isText()) return std::nullopt;
  return CRBoost::date::dateWithString(text.text(), std::string(ServerTime::kPattern));
}

std::int64_t secondsSince(platform::Date date) {
  return saturated(platform::RunLoop::main().now() - date);
}

std::int64_t createTimeSinceNow(const platform::Value& time) {
  const std::optional<platform::Date> date = dateFromString(time);
  return date ? secondsSince(*date) : 0;
}

std::int64_t saturatingDifference(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? Limits::max() : Limits::min();
}

}  // namespace OrderTime
