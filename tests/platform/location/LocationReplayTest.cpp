/*
 * Tests GPX replay on the location source, with fixes paced by the fixture's run loop and caught
 * by the fixture's delegate. SetUp calls allow() and then startUpdatingLocation() before each
 * test. write puts a track into a temporary folder, and fixTimes turns each caught fix into
 * seconds after kStart. The timed case checks pacing scaled by the speed factor. The other cases
 * check untimed tracks, cancelling a running replay, and inputs that replayGpx turns down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/location/LocationSource.h"
#include "tests/platform/location/LocationFixture.h"
#include "tests/support/TestFiles.h"

namespace platform::location {
namespace {

// Three points 0 s, 10 s and 30 s into the track, the second with an elevation.
constexpr const char* kTimedTrack = R"(<gpx><trk><trkseg>
  <trkpt lat="31.20" lon="121.40"><time>2024-05-01T08:00:00Z</time></trkpt>
  <trkpt lat="31.21" lon="121.41"><ele>8.0</ele><time>2024-05-01T08:00:10Z</time></trkpt>
  <trkpt lat="31.22" lon="121.42"><time>2024-05-01T08:00:30Z</time></trkpt>
</trkseg></trk></gpx>)";

// Waypoints with no times, so replay falls back to one point per second, as the second test
// checks.
constexpr const char* kUntimedTrack = R"(<gpx>
  <wpt lat="22.54" lon="114.05"/><wpt lat="22.55" lon="114.06"/><wpt lat="22.56" lon="114.07"/>
</gpx>)";

class LocationReplayTest : public LocationFixture {
 protected:
  void SetUp() override {
    // The fixture's own setup runs first, so allow() and startUpdatingLocation() act on a fully
    // set-up manager.
    LocationFixture::SetUp();
    allow();
    manager_.startUpdatingLocation();
  }

  // Returns the full path so the test can hand it straight to replayGpx.
  std::filesystem::path write(const std::string& name, const std::string& xml) {
    const auto path = folder_.path() / name;
    support::writeBytes(path, xml);
    return path;
  }

  // The clock, less the start, when each fix was taken.
  std::vector<TimeInterval> fixTimes() const {
    std::vector<TimeInterval> times;
    // Subtracting kStart makes a fix taken at kStart + 5 read as 5.
    for (const Location& fix : delegate_->fixes) times.push_back(fix.timestamp() - kStart);
    return times;
  }

  support::TempFolder folder_;
};

// Track gaps of 10 s and 20 s divided by the factor 2.0 become 5 s and 10 s, so fixes should land
// at 0, 5 and 15.
TEST_F(LocationReplayTest, TimedTrackPlaysAtItsPaceTimesTheSpeedFactor) {
  ASSERT_TRUE(source_.replayGpx(write("drive.gpx", kTimedTrack), 2.0));
  EXPECT_TRUE(delegate_->fixes.empty());  // the first point comes on the next pass

  // At 4.9 s only the first point is out; the second is due at exactly 5.0.
  loop_.runFor(4.9);
  EXPECT_EQ(fixTimes(), std::vector<TimeInterval>{0});
  loop_.runFor(0.1);
  EXPECT_EQ(fixTimes(), (std::vector<TimeInterval>{0, 5}));
  EXPECT_TRUE(source_.isReplaying());
  // Running well past 15 s delivers the third point, and the replay then ends by itself.
  loop_.runFor(20.0);

  EXPECT_EQ(fixTimes(), (std::vector<TimeInterval>{0, 5, 15}));
  EXPECT_FALSE(source_.isReplaying());
  ASSERT_EQ(delegate_->fixes.size(), 3u);
  EXPECT_EQ(delegate_->fixes[1].coordinate(), (map::Coordinate{31.21, 121.41}));
  EXPECT_EQ(delegate_->fixes[1].altitude(), 8.0);
  EXPECT_EQ(source_.lastLocation()->coordinate(), (map::Coordinate{31.22, 121.42}));
}

TEST_F(LocationReplayTest, TrackWithoutTimesPlaysOnePointASecond) {
  // No speed factor is given, so the default pace applies.
  ASSERT_TRUE(source_.replayGpx(write("walk.gpx", kUntimedTrack)));
  loop_.runFor(10.0);
  EXPECT_EQ(fixTimes(), (std::vector<TimeInterval>{0, 1, 2}));
}

// The drive gives its fix at 0 and is replaced at 1 s. The walk gives fixes at 1 s and 2 s and is
// stopped at 2.5 s, so its third point never comes.
TEST_F(LocationReplayTest, ANewReplayOrAStopEndsTheOneRunning) {
  ASSERT_TRUE(source_.replayGpx(write("drive.gpx", kTimedTrack)));
  loop_.runFor(1.0);
  ASSERT_TRUE(source_.replayGpx(write("walk.gpx", kUntimedTrack)));
  loop_.runFor(1.5);
  source_.stopReplay();
  loop_.runFor(60.0);

  // The drive's first point, then the walk's first two.
  ASSERT_EQ(delegate_->fixes.size(), 3u);
  EXPECT_EQ(delegate_->fixes[0].coordinate().latitude, 31.20);
  EXPECT_EQ(delegate_->fixes[2].coordinate().latitude, 22.55);
  EXPECT_FALSE(source_.isReplaying());
}

struct RefusedCase {
  const char* name;
  // A null xml means nothing is written, so the path names a file that does not exist.
  const char* xml;  // null: no file
  double speedFactor;
};

class RefusedReplayTest : public LocationReplayTest,
                          public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedReplayTest, ReplaysNothing) {
  const auto path = GetParam().xml ? write("track.gpx", GetParam().xml) : folder_.path() / "none";
  // replayGpx returns false, starts no replay, and later loop time brings no fixes.
  EXPECT_FALSE(source_.replayGpx(path, GetParam().speedFactor));
  EXPECT_FALSE(source_.isReplaying());
  loop_.runFor(10.0);
  EXPECT_TRUE(delegate_->fixes.empty());
}

// Four refusals: a missing file, a track with no points, and a speed factor of zero or below zero.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedReplayTest,
                         ::testing::Values(RefusedCase{"NoFile", nullptr, 1.0},
                                           RefusedCase{"NoPoints", "<gpx></gpx>", 1.0},
                                           RefusedCase{"ZeroSpeed", kUntimedTrack, 0.0},
                                           RefusedCase{"NegativeSpeed", kUntimedTrack, -2.0}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace platform::location
