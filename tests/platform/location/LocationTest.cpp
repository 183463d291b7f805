/*
 * Checks Location's great-circle distance in both directions, and the values a Location built from
 * only a coordinate and a timestamp reports for its other fields.
 */
#include "platform/location/Location.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::location {
namespace {

struct DistanceCase {
  const char* name;
  map::Coordinate from;
  map::Coordinate to;
  // Expected distance in metres, allowed to differ by 1 cm.
  double metres;
};

class LocationDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(LocationDistanceTest, IsTheGreatCircleDistanceEitherWay) {
  const Location from(GetParam().from, 120.0);
  const Location to(GetParam().to, 340.0);  // neither time nor altitude counts
  // Swapping the two ends must give the same distance.
  EXPECT_NEAR(from.distanceFromLocation(to), GetParam().metres, 0.01);
  EXPECT_NEAR(to.distanceFromLocation(from), GetParam().metres, 0.01);
}

// Reference distances on a sphere of radius 6371008.8 m, computed independently.
INSTANTIATE_TEST_SUITE_P(
    Distances, LocationDistanceTest,
    ::testing::Values(
        DistanceCase{"SamePoint", {31.2304, 121.4737}, {31.2304, 121.4737}, 0.0},
        DistanceCase{"BeijingToShanghai", {39.9042, 116.4074}, {31.2304, 121.4737}, 1067311.65},
        DistanceCase{
            "OneHundredthOfADegreeNorth", {31.2304, 121.4737}, {31.2404, 121.4737}, 1111.95},
        DistanceCase{"AcrossTheAntimeridian", {0, 179.999}, {0, -179.999}, 222.39},
        DistanceCase{"PoleToPole", {90, 0}, {-90, 0}, 20015114.44}),
    [](const auto& test) { return std::string(test.param.name); });

// Unknown accuracies, course and speed read as negative, while the unknown altitude reads as 0.
TEST(LocationTest, CoordinateAloneLeavesTheRestUnknown) {
  const Location fix({31.2304, 121.4737}, 1'700'000'000.0);
  EXPECT_EQ(fix.altitude(), 0.0);
  EXPECT_LT(fix.horizontalAccuracy(), 0.0);
  EXPECT_LT(fix.verticalAccuracy(), 0.0);
  EXPECT_LT(fix.course(), 0.0);
  EXPECT_LT(fix.speed(), 0.0);
  EXPECT_EQ(fix.timestamp(), 1'700'000'000.0);
  // Coordinates are printed with eight decimals and a sign, the unknown fields as -1.00, and the
  // timestamp as whole seconds.
  EXPECT_EQ(fix.description(),
            "<+31.23040000,+121.47370000> +/- -1.00m (speed -1.00 mps / course -1.00) @ "
            "1700000000");
}

}  // namespace
}  // namespace platform::location
