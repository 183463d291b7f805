// Sums of money in whole cents: a balance less a withdrawal is exact, and a balance of more
// decimals never holds more than it says.
#include "wallet/Cents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "tests/app/AppFixture.h"

namespace wallet::test {
namespace {

struct LessCase {
  const char* name;
  const char* balance;
  std::int64_t cents;
  const char* left;
};

void PrintTo(const LessCase& tested, std::ostream* os) {
  *os << tested.name;
}

class CentsLessTest : public ::testing::TestWithParam<LessCase> {};

TEST_P(CentsLessTest, TakesTheCentsOffTheBalanceExactly) {
  EXPECT_EQ(Cents::less(GetParam().balance, GetParam().cents), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Balances, CentsLessTest,
    ::testing::Values(
        LessCase{"Withdrawal", "86.50", 5000, "36.50"},
        // 0.3 - 0.1 in binary fractions is 0.19999999999999998.
        LessCase{"BinaryFractionsWouldMissACent", "0.3", 10, "0.20"},
        LessCase{"OneDecimal", "128.5", 1, "128.49"}, LessCase{"Whole", "164", 16400, "0.00"},
        LessCase{"ThirdDecimalDropped", "86.509", 0, "86.50"},
        LessCase{"Negative", "-1.05", 1, "-1.06"}, LessCase{"NoNumber", "abc", 0, "0.00"},
        LessCase{"TextAfterTheNumber", "12.3元", 0, "12.30"},
        LessCase{"BelowTheSmallestCount", "-99999999999999999999", 1, "-92233720368547758.08"}),
    app::test::CaseName());

TEST(CentsTest, AnAmountTooLargeForACountIsTheLargestCount) {
  EXPECT_EQ(Cents::ofAmount("99999999999999999999"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Cents::ofBalance("99999999999999999999.99"), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace wallet::test
