// The checks the screens and the location report make of an order's status, code by code.
#include "app/model/OrderStatus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

using platform::Value;

// Expected answer of every status check for one code; fields left out default to false, so each
// case names only the checks that hold.
struct StatusCase {
  std::int64_t code;
  bool posted = false;
  bool inProgress = false;
  bool atPickupOrUnderway = false;
  bool finished = false;
  bool rated = false;
  bool completed = false;
  bool cancelled = false;
  bool cancelledByOwner = false;
  bool cancelledByDriver = false;
};

void PrintTo(const StatusCase& c, std::ostream* out) {
  *out << "status " << c.code;
}

class OrderStatusTest : public ::testing::TestWithParam<StatusCase> {};

// Every check is asserted for every code, so a check that answers true for a code outside its own
// set fails as well.
TEST_P(OrderStatusTest, EachCheckHoldsForItsCodesOnly) {
  const StatusCase& c = GetParam();
  const OrderStatus status(c.code);
  EXPECT_EQ(status.isPosted(), c.posted);
  EXPECT_EQ(status.isInProgress(), c.inProgress);
  EXPECT_EQ(status.isAtPickupOrUnderway(), c.atPickupOrUnderway);
  EXPECT_EQ(status.isFinished(), c.finished);
  EXPECT_EQ(status.isRated(), c.rated);
  EXPECT_EQ(status.isCompleted(), c.completed);
  EXPECT_EQ(status.isCancelled(), c.cancelled);
  EXPECT_EQ(status.isCancelledByOwner(), c.cancelledByOwner);
  EXPECT_EQ(status.isCancelledByDriver(), c.cancelledByDriver);
}

// -4 and -1 both count as cancelled by the driver and -3 as cancelled by the owner, while 0 is
// cancelled by neither; 4 and 5 are the only codes at pickup or underway, and 8 is completed and
// rated but not finished.
INSTANTIATE_TEST_SUITE_P(
    Codes, OrderStatusTest,
    ::testing::Values(
        StatusCase{.code = -4, .cancelled = true, .cancelledByDriver = true},
        StatusCase{.code = -3, .cancelled = true, .cancelledByOwner = true},
        StatusCase{.code = -1, .cancelled = true, .cancelledByDriver = true},
        StatusCase{.code = 0, .cancelled = true}, StatusCase{.code = 1, .posted = true},
        StatusCase{.code = 2, .inProgress = true}, StatusCase{.code = 3, .inProgress = true},
        StatusCase{.code = 4, .inProgress = true, .atPickupOrUnderway = true},
        StatusCase{.code = 5, .inProgress = true, .atPickupOrUnderway = true},
        StatusCase{.code = 6, .finished = true},
        StatusCase{.code = 7, .finished = true, .completed = true},
        StatusCase{.code = 8, .rated = true, .completed = true},
        StatusCase{.code = 9, .finished = true, .completed = true},
        StatusCase{.code = 10, .completed = true}, StatusCase{.code = 11, .completed = true}),
    [](const ::testing::TestParamInfo<StatusCase>& tested) {
      // gtest names may not contain a minus sign, so -4 becomes "Minus4" and 6 becomes "Code6".
      const std::int64_t code = tested.param.code;
      return (code < 0 ? "Minus" : "Code") + std::to_string(code < 0 ? -code : code);
    });

// The status may arrive as text or as a floating number: "6" reads as 6, and 5.0 reads as the same
// status as kUnderway. A null status and a null order both read as code 0, which the cases above
// treat as cancelled.
TEST(OrderStatusReadTest, ReadsTheIntegerValueOfTheOrdersStatus) {
  Order order;
  order.status = Value("6");
  EXPECT_EQ(OrderStatus::of(&order).code(), 6);
  order.status = Value(5.0);
  EXPECT_EQ(OrderStatus::of(&order), OrderStatus(OrderStatus::kUnderway));
  order.status = Value::null;
  EXPECT_EQ(OrderStatus::of(&order).code(), 0);
  EXPECT_EQ(OrderStatus::of(nullptr).code(), 0) << "no order has no status";
}

}  // namespace
