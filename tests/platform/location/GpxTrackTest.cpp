/*
 * Checks GpxTrack::parse and load: which elements become points, how lat, lon, ele and time are
 * read, and how replayOffsets turns the points' times into delays for replaying the track. Points
 * come from wpt, trkpt and rtept elements in file order. A point needs a readable lat and lon
 * within range, while elevation and time are optional. A time that cannot be read leaves the point
 * in place with no time.
 */
#include "platform/location/GpxTrack.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::location {
namespace {

constexpr Date kMayFirst0830 = 1'714'552'200.0;  // 2024-05-01T08:30:00Z

// Lists a track's coordinates in order, so a whole track can be compared in one expectation.
std::vector<map::Coordinate> coordinatesOf(const GpxTrack& track) {
  std::vector<map::Coordinate> coordinates;
  for (const GpxPoint& point : track.points()) coordinates.push_back(point.coordinate);
  return coordinates;
}

// The parser accepts attributes in either order and with either quote, a self-closing tag split
// across lines, spaces around the ele value and a leading + on lon.
TEST(GpxTrackTest, ReadsEveryKindOfPointInFileOrder) {
  const auto track = GpxTrack::parse(R"(<?xml version="1.0"?>
<gpx version="1.1" creator="test">
  <wpt lat="31.0" lon="121.0"><name>start</name></wpt>
  <trk><trkseg>
    <trkpt lon='121.1' lat='31.1'>
      <ele> 12.5 </ele>
      <time>2024-05-01T08:30:00Z</time>
    </trkpt>
    <trkpt
        lat="31.2"   lon="121.2"/>
  </trkseg></trk>
  <rte><rtept lat="-31.3" lon="+121.3"></rtept></rte>
</gpx>)");

  ASSERT_TRUE(track.has_value());
  EXPECT_EQ(
      coordinatesOf(*track),
      (std::vector<map::Coordinate>{{31.0, 121.0}, {31.1, 121.1}, {31.2, 121.2}, {-31.3, 121.3}}));
  EXPECT_EQ(track->points()[1].elevation, 12.5);
  EXPECT_EQ(track->points()[1].time, kMayFirst0830);
  EXPECT_FALSE(track->points()[0].elevation.has_value());
  EXPECT_FALSE(track->points()[2].time.has_value());
}

// Each of the first five points is refused for a different reason: no lat, a lat that is not a
// number, a lat of 95 outside the range of latitude, an attribute whose name only ends in lat, and
// an element whose name only starts with trkpt.
TEST(GpxTrackTest, SkipsPointsWithoutAUsableCoordinate) {
  const auto track = GpxTrack::parse(R"(<gpx>
    <trkpt lon="121.0"/>
    <trkpt lat="north" lon="121.0"/>
    <trkpt lat="95.0" lon="121.0"/>
    <trkpt xlat="31.0" lon="121.0"/>
    <trkptx lat="31.0" lon="121.0"/>
    <trkpt lat="31.5" lon="121.5"/>
  </gpx>)");
  ASSERT_TRUE(track.has_value());
  EXPECT_EQ(coordinatesOf(*track), (std::vector<map::Coordinate>{{31.5, 121.5}}));
}

// Text with no usable point gives nullopt rather than an empty track. So do a tag that never
// closes and a file that cannot be read.
TEST(GpxTrackTest, TextWithoutPointsIsNoTrack) {
  EXPECT_FALSE(GpxTrack::parse("").has_value());
  EXPECT_FALSE(GpxTrack::parse("<gpx><trk><name>empty</name></trk></gpx>").has_value());
  EXPECT_FALSE(GpxTrack::parse("<trkpt lat=\"31\" lon=\"121\"").has_value());  // cut short
  EXPECT_FALSE(GpxTrack::load("/nonexistent/track.gpx").has_value());
}

struct TimeCase {
  const char* name;
  const char* text;
  std::optional<Date> time;
};

class GpxTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(GpxTimeTest, ReadsIso8601) {
  const auto track = GpxTrack::parse(std::string(R"(<trkpt lat="1" lon="2"><time>)") +
                                     GetParam().text + "</time></trkpt>");
  ASSERT_TRUE(track.has_value());
  // A time that fails to parse still yields a point, so only the time is compared.
  EXPECT_EQ(track->points()[0].time, GetParam().time);
}

// The +08:00 and -0500 offsets are applied to reach UTC, so both cases match the Z case.
// Impossible dates or times, a negative field, trailing text and a date alone give no time.
INSTANTIATE_TEST_SUITE_P(
    Times, GpxTimeTest,
    ::testing::Values(TimeCase{"Utc", "2024-05-01T08:30:00Z", kMayFirst0830},
                      TimeCase{"NoDesignatorIsUtc", "2024-05-01T08:30:00", kMayFirst0830},
                      TimeCase{"Fraction", "2024-05-01T08:30:00.25Z", kMayFirst0830 + 0.25},
                      TimeCase{"EastOffset", "2024-05-01T16:30:00+08:00", kMayFirst0830},
                      TimeCase{"WestOffsetWithoutColon", "2024-05-01T03:30:00-0500", kMayFirst0830},
                      TimeCase{"LeapDay", "2024-02-29T23:59:59Z", 1'709'251'199.0},
                      TimeCase{"NoSuchDay", "2023-02-29T00:00:00Z", std::nullopt},
                      TimeCase{"HourOutOfRange", "2024-05-01T24:00:00Z", std::nullopt},
                      TimeCase{"NegativeField", "2024-05-01T-1:30:00Z", std::nullopt},
                      TimeCase{"TrailingText", "2024-05-01T08:30:00Z later", std::nullopt},
                      TimeCase{"DateOnly", "2024-05-01", std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

struct OffsetCase {
  const char* name;
  const char* times;  // one <time> per character: 'a' + n is n seconds after the hour, '-' none
  double speedFactor;
  std::vector<TimeInterval> offsets;
};

class GpxOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(GpxOffsetTest, ReplayOffsetsFollowTheTimesOrOneASecond) {
  std::string xml;
  // 'a' becomes second 10, 'c' 12, 'e' 14 and 'k' 20, so the distance between two letters is their
  // difference in seconds.
  for (const char* t = GetParam().times; *t != '\0'; ++t) {
    xml += R"(<trkpt lat="1" lon="2">)";
    if (*t != '-') xml += "<time>2024-05-01T08:00:" + std::to_string(10 + (*t - 'a')) + "Z</time>";
    xml += "</trkpt>";
  }
  const auto track = GpxTrack::parse(xml);
  ASSERT_TRUE(track.has_value());
  EXPECT_EQ(track->replayOffsets(GetParam().speedFactor), GetParam().offsets);
}

// With every time present, an offset is the time since the first point divided by speedFactor, and
// it never falls below the one before. "aek" at 2.0 gives 0, 4/2 and 10/2, and in "aeck" the
// earlier c holds at 4. When a time is missing, each step counts as one second divided by
// speedFactor, so "a-k" at 4.0 gives 0, 0.25 and 0.5.
INSTANTIATE_TEST_SUITE_P(
    Offsets, GpxOffsetTest,
    ::testing::Values(OffsetCase{"RecordedPace", "aek", 1.0, {0, 4, 10}},
                      OffsetCase{"TwiceAsFast", "aek", 2.0, {0, 2, 5}},
                      OffsetCase{"EarlierTimeWaitsForNone", "aeck", 1.0, {0, 4, 4, 10}},
                      OffsetCase{"WithoutTimesOneASecond", "---", 1.0, {0, 1, 2}},
                      OffsetCase{"AMissingTimeMeansOneASecond", "a-k", 4.0, {0, 0.25, 0.5}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace platform::location
