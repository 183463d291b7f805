// The one way a screen shows a server or stored value as text, and the shared forms of amounts,
// figures and dates.
#include "app/ui/DisplayText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/model/Order.h"
#include "tests/support/CaseName.h"

namespace {

using platform::Value;
using support::CaseName;

struct ShownCase {
  std::string name;
  Value value;
  std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* out) {
  *out << c.name;
}

class DisplayTextOfTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(DisplayTextOfTest, ShowsTextsAndNumbersAndNothingElse) {
  EXPECT_EQ(DisplayText::of(GetParam().value), GetParam().shown);
}

// Worked examples from these rows: 60.0 shows as "60" with no trailing ".0", the float 0.1F shows
// as "0.1" and not the longer digits it has once widened to double, and true shows as "1". Absent,
// null and every structured kind, including a shared object, give the empty string.
INSTANTIATE_TEST_SUITE_P(
    Values, DisplayTextOfTest,
    ::testing::Values(ShownCase{"Text", Value("朝阳路1号"), "朝阳路1号"},
                      ShownCase{"EmptyText", Value(""), ""}, ShownCase{"Integer", Value(12), "12"},
                      ShownCase{"Double", Value(12.5), "12.5"},
                      ShownCase{"IntegralDouble", Value(60.0), "60"},
                      ShownCase{"SinglePrecision", Value::ofFloat(0.1F), "0.1"},
                      ShownCase{"Negative", Value(-3), "-3"}, ShownCase{"True", Value(true), "1"},
                      ShownCase{"False", Value(false), "0"},
                      // Never the placeholders "(null)" and "<null>".
                      ShownCase{"Absent", Value(), ""}, ShownCase{"Null", Value(Value::null), ""},
                      // A structure is no value to show: never its printed record.
                      ShownCase{"List", Value(platform::List{Value(1), Value("a")}), ""},
                      ShownCase{"Dictionary",
                                Value(platform::Dictionary{{"name", Value("王先生")}}), ""},
                      ShownCase{"Bytes", Value(platform::Bytes{0x0a, 0x1b}), ""},
                      ShownCase{"Object", Value(std::make_shared<Order>()), ""}),
    CaseName());

// One number with its two expected texts: as an amount with exactly two decimals, and as a figure
// with exactly one, each rounded and padded with zeros.
struct NumberCase {
  std::string name;
  double number;
  std::string money;
  std::string oneDecimal;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << c.name;
}

class DisplayTextNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Both forms are checked on the same number, so each row pins the rounding of both: 12.345 gives
// "12.35" as money and "12.3" with one decimal.
TEST_P(DisplayTextNumberTest, AmountsHaveTwoDecimalsAndFiguresOne) {
  EXPECT_EQ(DisplayText::money(GetParam().number), GetParam().money);
  EXPECT_EQ(DisplayText::oneDecimal(GetParam().number), GetParam().oneDecimal);
}

// A zero is padded to "0.00" and "0.0", and a negative keeps its sign and gains a trailing zero,
// so -1.5 becomes "-1.50" and "-1.5".
INSTANTIATE_TEST_SUITE_P(
    Numbers, DisplayTextNumberTest,
    ::testing::Values(NumberCase{"Whole", 60, "60.00", "60.0"},
                      NumberCase{"Zero", 0, "0.00", "0.0"},
                      NumberCase{"Rounded", 12.345, "12.35", "12.3"},
                      NumberCase{"Negative", -1.5, "-1.50", "-1.5"},
                      // A single-precision amount keeps its float digits: 35.1f is 35.099998...
                      NumberCase{"SinglePrecision", static_cast<double>(35.1F), "35.10", "35.1"}),
    CaseName());

// The exact text of 1e300 as a double begins 1000000000000000052, so a rounded or exponent form
// fails the prefix check, and a text cut short fails the 304-character count.
TEST(DisplayTextTest, AHugeNumberIsWrittenInFull) {
  // 301 digits, the point and two decimals: no buffer cuts it short.
  const std::string amount = DisplayText::money(1e300);
  EXPECT_EQ(amount.size(), 304U);
  EXPECT_TRUE(amount.starts_with("1000000000000000052")) << amount;
  EXPECT_TRUE(amount.ends_with(".00")) << amount;
}

// One time value and the date text expected from it, the empty string when there is none.
struct DateCase {
  std::string name;
  Value time;
  std::string date;
};

void PrintTo(const DateCase& c, std::ostream* out) {
  *out << c.name;
}

class DisplayTextDateTest : public ::testing::TestWithParam<DateCase> {};

// The cut counts whole characters and not bytes, so the Chinese row keeps exactly ten characters
// with none split.
TEST_P(DisplayTextDateTest, TheDateIsTheFirstTenCharacters) {
  EXPECT_EQ(DisplayText::date(GetParam().time), GetParam().date);
}

// A text shorter than ten characters is kept whole, a number is first written as digits and then
// cut, so 20160301083000 keeps "2016030108", and absent or null give the empty string.
INSTANTIATE_TEST_SUITE_P(
    Times, DisplayTextDateTest,
    ::testing::Values(DateCase{"ServerTime", Value("2016-03-01 08:30:00"), "2016-03-01"},
                      DateCase{"Shorter", Value("2016-03"), "2016-03"},
                      DateCase{"WholeCharacters", Value("二〇一六年三月一日星期二上午"),
                               "二〇一六年三月一日星"},
                      DateCase{"Number", Value(20160301083000LL), "2016030108"},
                      DateCase{"Absent", Value(), ""}, DateCase{"Null", Value(Value::null), ""}),
    CaseName());

// A count of waited seconds with the clock text expected for it, or nullopt when no clock should
// be shown.
struct ClockCase {
  std::string name;
  std::int64_t seconds;
  std::optional<std::string> clock;
};

void PrintTo(const ClockCase& c, std::ostream* out) {
  *out << c.name;
}

class DisplayTextWaitClockTest : public ::testing::TestWithParam<ClockCase> {};

// Only the first thirty minutes of each hour are shown. For example 3905 seconds is 305 seconds
// into its hour, so "05:05s", while 1800 through 3599 show nothing.
TEST_P(DisplayTextWaitClockTest, CountsTheFirstHalfOfEachHour) {
  EXPECT_EQ(DisplayText::waitClock(GetParam().seconds), GetParam().clock);
}

INSTANTIATE_TEST_SUITE_P(Waits, DisplayTextWaitClockTest,
                         ::testing::Values(ClockCase{"Start", 0, "00:00s"},
                                           ClockCase{"FiveMinutes", 307, "05:07s"},
                                           ClockCase{"LastShownSecond", 1799, "29:59s"},
                                           ClockCase{"ThirtiethMinute", 1800, std::nullopt},
                                           ClockCase{"EndOfTheHour", 3599, std::nullopt},
                                           ClockCase{"NextHour", 3600, "00:00s"},
                                           ClockCase{"SixtyFiveMinutes", 3905, "05:05s"}),
                         CaseName());

}  // namespace
