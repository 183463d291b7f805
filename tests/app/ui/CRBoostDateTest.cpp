/*
 * Tests CRBoost date helpers that parse and format wall-clock text in the device's default time
 * zone, compare calendar days, pick a random recent date, and convert epoch seconds. Dates are
 * seconds since 1970 and may hold fractions. The parameterised tests set TimeZone::setDefault
 * before each call, and one test switches zones between calls, showing that the zone and the
 * format are taken at the moment of each call. The fixtures derive from MainLoopFixture.
 */
#include "app/ui/CRBoostDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "platform/foundation/TimeZone.h"
#include "tests/support/MainLoopFixture.h"

namespace CRBoost::date {
namespace {

using platform::TimeZone;

constexpr const char* kWire = "yyyy-MM-dd HH:mm:ss";
constexpr Date kMay1At0830Utc = 1'714'552'200;  // 2024-05-01 08:30:00 UTC
// Shanghai runs eight hours, 28800 seconds, ahead of UTC.
constexpr int kShanghaiOffset = 8 * 3600;

class CRBoostDateTest : public support::MainLoopFixture {};

struct ParseCase {
  const char* zone;
  std::optional<std::string> text;
  std::optional<std::string> format;
  std::optional<Date> expected;
};

class CRBoostParseTest : public CRBoostDateTest, public ::testing::WithParamInterface<ParseCase> {};

// The same wall-clock text read in Shanghai lands 28800 seconds earlier than in UTC. A nil text or
// format, another layout, or a missing time part each give nil.
TEST_P(CRBoostParseTest, ReadsTheWallClockTimeInTheDeviceZone) {
  const ParseCase& c = GetParam();
  ASSERT_TRUE(TimeZone::setDefault(c.zone));
  EXPECT_EQ(dateWithString(c.text, c.format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Parse, CRBoostParseTest,
    ::testing::Values(ParseCase{"Asia/Shanghai", "2024-05-01 08:30:00", kWire,
                                kMay1At0830Utc - kShanghaiOffset},
                      ParseCase{"UTC", "2024-05-01 08:30:00", kWire, kMay1At0830Utc},
                      ParseCase{"UTC", "01/05/2024 08:30", "dd/MM/yyyy HH:mm", kMay1At0830Utc},
                      ParseCase{"UTC", std::nullopt, kWire, std::nullopt},
                      ParseCase{"UTC", "2024-05-01 08:30:00", std::nullopt, std::nullopt},
                      ParseCase{"UTC", "2024/05/01 08:30:00", kWire, std::nullopt},
                      ParseCase{"UTC", "2024-05-01", kWire, std::nullopt}));

// Alternating formats show that no format sticks between calls. After the switch, formatting the
// UTC constant in Shanghai shows 16:30, eight hours later on the clock.
TEST_F(CRBoostDateTest, EachCallUsesItsOwnFormatAndTheZoneOfTheMoment) {
  ASSERT_TRUE(TimeZone::setDefault("UTC"));
  ASSERT_EQ(dateWithString("2024-05-01 08:30:00", kWire), kMay1At0830Utc);
  EXPECT_EQ(dateWithString("01/05/2024 08:30", "dd/MM/yyyy HH:mm"), kMay1At0830Utc);
  EXPECT_EQ(dateWithString("2024-05-01 08:30:00", "dd/MM/yyyy HH:mm"), std::nullopt);

  ASSERT_TRUE(TimeZone::setDefault("Asia/Shanghai"));
  EXPECT_EQ(dateWithString("2024-05-01 08:30:00", kWire), kMay1At0830Utc - kShanghaiOffset);
  EXPECT_EQ(stringWithTemplate(kMay1At0830Utc, "MM-dd HH:mm"), "05-01 16:30");
}

TEST_F(CRBoostDateTest, StringWithTemplateIsNilForANilFormat) {
  // A nil format gives nil rather than a default layout.
  EXPECT_EQ(stringWithTemplate(kMay1At0830Utc, std::nullopt), std::nullopt);
}

struct DayCase {
  const char* zone;
  Date date;
  Date other;
  bool same;
};
void PrintTo(const DayCase& c, std::ostream* out) {
  *out << c.zone << ' ' << std::fixed << c.date << " and " << c.other;
}

class CRBoostSameDayTest : public CRBoostDateTest, public ::testing::WithParamInterface<DayCase> {};

// In UTC, two instants 8 h apart share a day, while in Shanghai the later one crosses midnight;
// instants a day or a year apart never match.
TEST_P(CRBoostSameDayTest, ComparesCalendarDaysInTheDeviceZone) {
  const DayCase& c = GetParam();
  ASSERT_TRUE(TimeZone::setDefault(c.zone));
  EXPECT_EQ(isSameDay(c.date, c.other), c.same);
}

// 2024-05-01 08:30 UTC is 16:30 in Shanghai; 16:30 UTC is already 2 May there.
INSTANTIATE_TEST_SUITE_P(
    Day, CRBoostSameDayTest,
    ::testing::Values(DayCase{"UTC", kMay1At0830Utc, kMay1At0830Utc + 8 * 3600.0, true},
                      DayCase{"Asia/Shanghai", kMay1At0830Utc, kMay1At0830Utc + 8 * 3600.0, false},
                      DayCase{"UTC", kMay1At0830Utc, kMay1At0830Utc + 86400, false},
                      DayCase{"UTC", kMay1At0830Utc, kMay1At0830Utc + 365 * 86400.0, false}));

// 31,104,000 is 360 × 86400, so every draw must lie within 360 days before kStart and be whole
// seconds, and 200 draws must not all be equal.
TEST_F(CRBoostDateTest, DateWithinYearIsAWholeNumberOfSecondsBefore360DaysAgoAndNow) {
  std::set<Date> seen;
  for (int i = 0; i < 200; ++i) {
    const Date date = dateWithinYear();
    EXPECT_LE(date, kStart);
    EXPECT_GT(date, kStart - 31'104'000);
    EXPECT_EQ(date, std::floor(date));
    seen.insert(date);
  }
  EXPECT_GT(seen.size(), 1u);
}

// Numbers and numeric text both give seconds, and a nil value gives 0; the string form prints six
// decimals, so .25 becomes .250000.
TEST(CRBoostEpochTest, SecondsSince1970InAndOut) {
  EXPECT_EQ(dateWithTimeIntervalSince1970Number(platform::Value(1'500'000'000.25)),
            1'500'000'000.25);
  EXPECT_EQ(dateWithTimeIntervalSince1970Number(platform::Value("12.5")), 12.5);
  EXPECT_EQ(dateWithTimeIntervalSince1970Number(platform::Value()), 0);
  EXPECT_EQ(dateWithTimeIntervalSince1970String("1500000000.25"), 1'500'000'000.25);
  EXPECT_EQ(timeIntervalSince1970String(1'500'000'000.25), "1500000000.250000");
  EXPECT_EQ(timeIntervalSince1970Number(12.5), 12.5);
  // 0.0005 s × 1000 = 0.5.
  EXPECT_EQ(timeIntervalSince1970Number13(0.0005), 0.5);  // milliseconds, not rounded
}

}  // namespace
}  // namespace CRBoost::date
