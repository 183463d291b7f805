/*
 * Checks parsing and formatting of dates, held as seconds since the Unix epoch, in the device's
 * time zone. TimeZone::setDefault chooses the zone for every later call; until then the zone
 * follows TZ. The cases cover offsets from a zone's past transitions, before the first one and
 * after the last by its closing rule. They also cover the repeated and skipped hours of a daylight
 * change, field-width rules, millisecond truncation, and text that must be refused.
 */
#include "platform/foundation/DateFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/foundation/TimeZone.h"
#include "tests/support/ScopedEnvironment.h"

namespace platform {
namespace {

class DeviceZone : public ::testing::Test {};

// ---- parsing and formatting in a zone ----

struct DateCase {
  const char* zone;
  const char* pattern;
  const char* text;
  Date date;
};

class DateFormatCases : public DeviceZone, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateFormatCases, ParsesInTheDeviceZoneAndFormatsBack) {
  const DateCase& c = GetParam();
  ASSERT_TRUE(TimeZone::setDefault(c.zone));
  const std::optional<Date> parsed = DateFormat::parse(c.text, c.pattern);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_DOUBLE_EQ(*parsed, c.date);
  EXPECT_EQ(DateFormat::format(c.date, c.pattern), c.text);
}

// The two 08:30 cases differ by 28800 s, Shanghai's 8 hours. A pattern without a date takes the
// epoch's day and year: "08:30" in Shanghai is 00:30 UTC, which is 1800, and "12-31 23:59" in UTC
// is 31536000 - 60. In its daylight era Shanghai's noon is 03:00 UTC, an offset of 9 hours. Before
// the first transition the offset is 29143 s, not a whole number of hours.
INSTANTIATE_TEST_SUITE_P(
    Zones, DateFormatCases,
    ::testing::Values(
        // The same wall-clock text is 8 hours apart in the two zones.
        DateCase{"Asia/Shanghai", "yyyy-MM-dd HH:mm:ss", "2024-05-01 08:30:00", 1714523400},
        DateCase{"UTC", "yyyy-MM-dd HH:mm:ss", "2024-05-01 08:30:00", 1714552200},
        DateCase{"UTC", "yyyy-MM-dd", "2024-02-29", 1709164800},
        DateCase{"Asia/Shanghai", "HH:mm", "08:30", 1800},
        DateCase{"UTC", "MM-dd HH:mm", "12-31 23:59", 31535940},
        DateCase{"Asia/Shanghai", "yyyyMMddHHmmssSSS", "20240501083000123", 1714523400.123},
        DateCase{"UTC", "yyyy-MM-dd'T'HH:mm:ss.S 'o''clock'", "2024-05-01T08:30:00.5 o'clock",
                 1714552200.5},
        // Daylight time of the past (from the zone's transitions) ...
        DateCase{"Asia/Shanghai", "yyyy-MM-dd HH:mm:ss", "1986-06-01 12:00:00", 517978800},
        // ... before the first transition (local mean time) ...
        DateCase{"Asia/Shanghai", "yyyy-MM-dd HH:mm:ss", "1900-01-01 00:00:00", -2209017943},
        // ... and after the last one (from the zone's closing rule), north and south.
        DateCase{"America/New_York", "yyyy-MM-dd HH:mm", "2050-07-01 12:00", 2540304000},
        DateCase{"America/New_York", "yyyy-MM-dd HH:mm", "2050-01-01 12:00", 2524669200},
        DateCase{"Australia/Sydney", "yyyy-MM-dd HH:mm", "2050-01-01 12:00", 2524611600},
        DateCase{"Australia/Sydney", "yyyy-MM-dd HH:mm", "2050-07-01 12:00", 2540253600},
        // A time shown twice (the clocks go back) is its first occurrence.
        DateCase{"America/New_York", "yyyy-MM-dd HH:mm", "2024-11-03 01:30", 1730611800}));

TEST_F(DeviceZone, AChangeOfZoneAppliesToTheNextCall) {
  constexpr const char* kPattern = "yyyy-MM-dd HH:mm:ss";
  ASSERT_TRUE(TimeZone::setDefault("Asia/Shanghai"));
  const auto shanghai = DateFormat::parse("2024-01-15 09:00:00", kPattern);
  ASSERT_TRUE(TimeZone::setDefault("UTC"));
  const auto utc = DateFormat::parse("2024-01-15 09:00:00", kPattern);
  ASSERT_TRUE(shanghai && utc);
  // The same wall-clock text is 8 hours earlier in Shanghai than in UTC. Formatting the Shanghai
  // instant under UTC shows 01:00, so every call uses the zone set at the time of the call.
  EXPECT_DOUBLE_EQ(*utc - *shanghai, 8 * 3600);
  EXPECT_EQ(DateFormat::format(*shanghai, kPattern), "2024-01-15 01:00:00");
}

TEST_F(DeviceZone, OneLetterFieldsTakeNumbersWithoutLeadingZerosUnlessTheyAbut) {
  ASSERT_TRUE(TimeZone::setDefault("UTC"));
  const auto padded = DateFormat::parse("2024-05-01 08:03:09", "yyyy-MM-dd HH:mm:ss");
  ASSERT_TRUE(padded);
  // One-letter fields accept unpadded numbers, and two-letter fields need exactly two digits. With
  // yyyyMMdd the fields abut, so "2024511" cannot be split.
  EXPECT_EQ(DateFormat::parse("2024-5-1 8:3:9", "yyyy-M-d H:m:s"), padded);
  EXPECT_EQ(DateFormat::parse("2024-05-1 08:03:09", "yyyy-MM-dd HH:mm:ss"), std::nullopt);
  EXPECT_EQ(DateFormat::parse("2024511", "yyyyMMdd"), std::nullopt);
}

TEST_F(DeviceZone, ASkippedTimeIsReadWithTheOffsetBeforeTheSkip) {
  ASSERT_TRUE(TimeZone::setDefault("America/New_York"));
  const auto date = DateFormat::parse("2024-03-10 02:30", "yyyy-MM-dd HH:mm");
  ASSERT_TRUE(date);
  // 02:30 does not occur that night. It is read with the -5 hour offset in force before the skip,
  // giving 07:30 UTC, which formats as 03:30 under the -4 hour offset that follows.
  EXPECT_DOUBLE_EQ(*date, 1710055800);
  EXPECT_EQ(DateFormat::format(*date, "HH:mm"), "03:30");
}

TEST_F(DeviceZone, FormatsMillisecondsWithoutRoundingUp) {
  ASSERT_TRUE(TimeZone::setDefault("UTC"));
  // Fractions are cut, not rounded: .9996 shows as .999 instead of carrying into the next second.
  // -0.001 s lies before the epoch, so it shows the last millisecond of the previous second.
  EXPECT_EQ(DateFormat::format(1714552200.9996, "ss.SSS"), "00.999");
  EXPECT_EQ(DateFormat::format(-0.001, "yyyy-MM-dd HH:mm:ss.SSS"), "1969-12-31 23:59:59.999");
}

// ---- what does not parse or format ----

struct MalformedCase {
  const char* text;
  const char* pattern;
};

class MalformedDates : public DeviceZone, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedDates, GiveNoDate) {
  ASSERT_TRUE(TimeZone::setDefault("Asia/Shanghai"));
  EXPECT_EQ(DateFormat::parse(GetParam().text, GetParam().pattern), std::nullopt);
}

// The refused texts break a range (month 0 or 13, a day past the month's end, hour 24, minute or
// second 60, year 0), have text left over or missing, or differ from a literal. Others give an
// unknown weekday name or use the letter j.
INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedDates,
    ::testing::Values(MalformedCase{"2024-13-01 00:00:00", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"2024-00-01 00:00:00", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"2023-02-29 00:00:00", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"2024-02-30 00:00:00", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"2024-04-31 00:00:00", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"2024-01-01 24:00:00", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"2024-01-01 00:60:00", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"2024-01-01 00:00:60", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"0000-01-01 00:00:00", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"abc", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"2024-01-01", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"2024-01-01 00:00:00 ", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"x2024-01-01 00:00:00", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"2024-100-01 00:00:00", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"2024/01/01 00:00:00", "yyyy-MM-dd HH:mm:ss"},
                      MalformedCase{"Xyz 2024-01-01", "EEE yyyy-MM-dd"},
                      MalformedCase{"2024-01-01 x", "yyyy-MM-dd j"},
                      MalformedCase{"2024-01-01T00", "yyyy-MM-dd'X'HH"}));

TEST(DateFormat, FormatGivesNothingForADateBeyondTheYears1To9999) {
  // -62135596801 is one second before the first instant of year 1, and 1e15 lies past year 9999.
  // Each of these, like NaN, formats to an empty string.
  EXPECT_EQ(DateFormat::format(-62'135'596'801.0, "yyyy"), "");
  EXPECT_EQ(DateFormat::format(1e15, "yyyy"), "");
  EXPECT_EQ(DateFormat::format(std::numeric_limits<double>::quiet_NaN(), "yyyy"), "");
}

// ---- where the device's zone comes from ----

class EnvironmentZone : public DeviceZone {
 protected:
  support::ScopedEnvironment env_;
};

TEST_F(EnvironmentZone, FollowsTzUntilADefaultIsSet) {
  constexpr std::int64_t kInstant = 1'700'000'000;
  // A leading colon marks a zone name, and Tokyo is 9 hours ahead of GMT.
  env_.set("TZ", ":Asia/Tokyo");
  EXPECT_EQ(TimeZone::current()->secondsFromGmt(kInstant), 9 * 3600);
  // The rule's sign is inverted, so -5:30 means 5.5 hours ahead, which is 19800 s.
  env_.set("TZ", "<+0530>-5:30");  // a rule instead of a zone name
  EXPECT_EQ(TimeZone::current()->secondsFromGmt(kInstant), 5 * 3600 + 1800);
  ASSERT_TRUE(TimeZone::setDefault("Asia/Shanghai"));
  EXPECT_EQ(TimeZone::current()->name(), "Asia/Shanghai");
  // After resetDefault the zone follows TZ again, which still holds the rule set above.
  TimeZone::resetDefault();
  EXPECT_EQ(TimeZone::current()->secondsFromGmt(kInstant), 5 * 3600 + 1800);
}

TEST_F(DeviceZone, UnknownZonesAreRefusedAndChangeNothing) {
  ASSERT_TRUE(TimeZone::setDefault("Asia/Shanghai"));
  // Path-like names and the empty name are refused like an unknown zone, and none of them replaces
  // the default set above.
  for (const char* name : {"Mars/Olympus", "../../etc/passwd", "/etc/localtime", ""}) {
    EXPECT_FALSE(TimeZone::setDefault(name)) << name;
    EXPECT_EQ(TimeZone::named(name), nullptr) << name;
  }
  EXPECT_EQ(TimeZone::current()->name(), "Asia/Shanghai");
}

}  // namespace
}  // namespace platform
