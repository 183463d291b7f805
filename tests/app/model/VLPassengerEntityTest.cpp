// The passenger-style view model of an order: what it copies, how it reads amounts and dates, and
// the driver's distance to the pickup through the current-location seam.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/model/CurrentLocationSource.h"
#include "app/model/Order.h"
#include "app/model/VLPassengerEntity.h"
#include "platform/foundation/TimeZone.h"

namespace {

using platform::Value;

// Fixes the default time zone so the date tests give the same instants on any machine; the test
// stops if the zone cannot be set.
class VLPassengerEntityTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::TimeZone::setDefault("Asia/Shanghai"));
    order_->starting_address = Value("人民广场");
    order_->destination_address = Value("虹桥站");
    order_->starting_latitude = Value(31.2304);
    order_->starting_longitude = Value(121.4737);
    order_->estimate_distance = Value(12.3);
    order_->total_cost = Value(35.5);
    order_->distance_cost = Value(20);
    order_->other_fee = Value(5);
    order_->order_start_time = Value("2024-05-01 08:30:00");
    order_->walker_accepted_at = Value("2024-05-01 08:31:15");
  }
  // Each test gets a fresh order and may change its fields before building the entity.
  std::shared_ptr<Order> order_ = std::make_shared<Order>();
};

TEST_F(VLPassengerEntityTest, CopiesTheOrdersFieldsAndReadsAmountsAtSinglePrecision) {
  auto passenger = VLPassengerEntity::passengerWithOrder(order_);
  ASSERT_NE(passenger, nullptr);
  EXPECT_EQ(passenger->startAddress, Value("人民广场"));
  EXPECT_EQ(passenger->endAddress, Value("虹桥站"));
  // distanceCost is read from total_cost (35.5), not from distance_cost (20).
  EXPECT_EQ(passenger->distanceCost, 35.5) << "the total, not the distance cost";
  EXPECT_EQ(passenger->otherFee, 5.0);
  // The distance passes through float, and 12.3 rounded to float and widened back differs from the
  // double 12.3, so the expected value is rounded the same way.
  EXPECT_EQ(passenger->distance, static_cast<double>(12.3f));
  EXPECT_EQ(passenger->order, order_);
  // coordinate stays default even though the order carries starting coordinates.
  EXPECT_EQ(passenger->coordinate, Coordinate{});
}

TEST_F(VLPassengerEntityTest, ReadsTheDatesInTheDevicesZone) {
  auto passenger = VLPassengerEntity::passengerWithOrder(order_);
  // Acceptance at 08:31:15 is 75 seconds after the 08:30:00 start in the same zone, hence
  // 1'714'523'400 + 75.
  EXPECT_EQ(passenger->createdAt, std::optional<platform::Date>(1'714'523'400));  // 00:30 UTC
  EXPECT_EQ(passenger->acceptedAt, std::optional<platform::Date>(1'714'523'475));
}

// Only text with both date and time parses: a date alone, a number of seconds and a missing value
// all leave the date empty.
TEST_F(VLPassengerEntityTest, DatesThatDoNotParseStayEmpty) {
  order_->order_start_time = Value("2024-05-01");
  order_->walker_accepted_at = Value(1714523475);
  auto passenger = VLPassengerEntity::passengerWithOrder(order_);
  EXPECT_FALSE(passenger->createdAt.has_value());
  EXPECT_FALSE(passenger->acceptedAt.has_value());

  order_->order_start_time = Value();
  EXPECT_FALSE(VLPassengerEntity::passengerWithOrder(order_)->createdAt.has_value());
}

// A location source that gives no answer yields 0, the same as the default.
TEST_F(VLPassengerEntityTest, WithoutACurrentLocationTheDriversDistanceIsZero) {
  EXPECT_EQ(VLPassengerEntity::passengerWithOrder(order_)->userDistance, 0.0);

  CurrentLocationSource::install([](Coordinate) { return std::optional<double>(); });
  EXPECT_EQ(VLPassengerEntity::passengerWithOrder(order_)->userDistance, 0.0);
}

TEST_F(VLPassengerEntityTest, MeasuresFromTheCurrentLocationToThePickupInKilometres) {
  std::vector<Coordinate> asked;
  // The source is given the pickup coordinate and answers in metres; 1500 m must become 1.5 km.
  CurrentLocationSource::install([&asked](Coordinate point) {
    asked.push_back(point);
    return std::optional<double>(1500);
  });
  auto passenger = VLPassengerEntity::passengerWithOrder(order_);
  EXPECT_EQ(passenger->userDistance, 1.5);
  ASSERT_EQ(asked.size(), 1u);
  // The pickup is the order's starting latitude and longitude, and the source is asked exactly
  // once.
  EXPECT_EQ(asked[0], (Coordinate{31.2304, 121.4737}));
}

// Even with a source installed, a null order gives an entity with nothing filled in and a distance
// of 0.
TEST_F(VLPassengerEntityTest, ANullOrderGivesAnEmptyEntity) {
  CurrentLocationSource::install([](Coordinate) { return std::optional<double>(1500); });
  auto passenger = VLPassengerEntity::passengerWithOrder(nullptr);
  ASSERT_NE(passenger, nullptr);
  EXPECT_EQ(passenger->order, nullptr);
  EXPECT_TRUE(passenger->startAddress.isAbsent());
  EXPECT_EQ(passenger->userDistance, 0.0);
}

}  // namespace
