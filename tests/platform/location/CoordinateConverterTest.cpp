/*
 * Checks CoordinateConverter::wgs84ToGcj02 against fixed pairs of input and expected output, with
 * one parameterized case per pair, named by the case's name field. Points inside a latitude and
 * longitude box are moved, and points outside it come back unchanged. The corner cases and the
 * just-past cases pin each edge of the box to within 0.0001 degree, so moving an edge by that much
 * fails a case.
 */
#include "platform/location/CoordinateConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::location {
namespace {

// One test point: the WGS84 input and the GCJ02 result expected from it. For points outside the
// box the two are equal.
struct ConversionCase {
  const char* name;
  map::Coordinate wgs84;
  map::Coordinate gcj02;
};

class CoordinateConverterTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CoordinateConverterTest, MatchesTheReferenceValue) {
  const map::Coordinate converted = CoordinateConverter::wgs84ToGcj02(GetParam().wgs84);
  // A tolerance of 1e-6 degree, about a tenth of a metre of latitude, absorbs rounding differences
  // but is far smaller than any shift the conversion makes.
  EXPECT_NEAR(converted.latitude, GetParam().gcj02.latitude, 1e-6);
  EXPECT_NEAR(converted.longitude, GetParam().gcj02.longitude, 1e-6);
}

// The expected values inside the box were computed independently of this code from the
// published formula.
INSTANTIATE_TEST_SUITE_P(
    Points, CoordinateConverterTest,
    ::testing::Values(
        ConversionCase{"Beijing", {39.9042, 116.4074}, {39.905603343, 116.413642254}},
        ConversionCase{"Shanghai", {31.2304, 121.4737}, {31.228457738, 121.478223059}},
        ConversionCase{"Shenzhen", {22.5431, 114.0579}, {22.540382814, 114.063013999}},
        ConversionCase{"Urumqi", {43.8256, 87.6168}, {43.826805393, 87.619649949}},
        // The corners of the box are inside it.
        ConversionCase{"SouthWestCorner", {0.8293, 72.004}, {0.830562768, 72.007709103}},
        ConversionCase{"NorthEastCorner", {55.8271, 137.8347}, {55.829618112, 137.843728550}},
        // Just past each edge, and far away: unchanged.
        ConversionCase{"WestOfTheBox", {30.0, 72.0039}, {30.0, 72.0039}},
        ConversionCase{"EastOfTheBox", {30.0, 137.8348}, {30.0, 137.8348}},
        ConversionCase{"SouthOfTheBox", {0.8292, 100.0}, {0.8292, 100.0}},
        ConversionCase{"NorthOfTheBox", {55.8272, 100.0}, {55.8272, 100.0}},
        ConversionCase{"Paris", {48.8566, 2.3522}, {48.8566, 2.3522}},
        ConversionCase{"Sydney", {-33.8688, 151.2093}, {-33.8688, 151.2093}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace platform::location
