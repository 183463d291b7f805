// The stand-in server's prices: every figure of an order from the published rates of its car
// type, in whole cents, none negative; and money typed with at most two decimals.
#include "tools/standin-server/Tariff.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/standin-server/Money.h"

namespace standin {
namespace {

using platform::Dictionary;
using platform::Value;

// One price check: the car type, the distance in kilometres and the cost expected for it.
struct DistanceCase {
  const char* name;
  std::int64_t carType;
  double kilometres;
  double cost;
};

class TariffDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(TariffDistanceTest, TheBasePriceCoversTheBaseMilesThenEachKilometreCosts) {
  const Dictionary order{{"type", GetParam().carType}};
  // For example, type 1 at 17.2 km costs 30 + 12.2 × 3 = 66.6; type 7 at 3.333 km costs 14 + 0.333
  // × 2.5 = 14.8325, which is 14.83 to the cent. An unknown type is priced like type 1, and a
  // negative distance pays only the base price.
  EXPECT_DOUBLE_EQ(Tariff::distanceCost(order, GetParam().kilometres), GetParam().cost);
}

// 小面包车 (1): 30 for 5 km, 3 a km; 专车 (7): 14 for 3 km, 2.5 a km.
INSTANTIATE_TEST_SUITE_P(Rates, TariffDistanceTest,
                         ::testing::Values(DistanceCase{"WithinTheBaseMiles", 1, 3, 30},
                                           DistanceCase{"BeyondThem", 1, 17.2, 66.6},
                                           DistanceCase{"PassengerCarWithin", 7, 1, 14},
                                           DistanceCase{"PassengerCarBeyond", 7, 5, 19},
                                           DistanceCase{"RoundedToTheCent", 7, 3.333, 14.83},
                                           DistanceCase{"UnknownTypeAsTheDefault", 99, 17.2, 66.6},
                                           DistanceCase{"NoWayBack", 1, -2, 30}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(TariffTest, ABillIsTheSumOfItsPartsNoneNegative) {
  const Dictionary ride{{"type", 7}, {"other_fee", 5}};
  // The distance cost of 19 already includes the base price of 14, so the total is 19 + 6.5 + the
  // tip of 5 = 30.5.
  const Dictionary bill = Tariff::bill(ride, 5, 13);
  EXPECT_EQ(bill["base_price"], Value(14.0));
  EXPECT_EQ(bill["distance_cost"], Value(19.0));
  EXPECT_EQ(bill["time_cost"], Value(6.5));
  EXPECT_EQ(bill["total"], Value(30.5));
  EXPECT_EQ(bill["price_per_kilometer"], Value(2.5)) << "the rates it was made with";

  // A negative tip, distance and time each come out as zero or more, and so does the total.
  const Dictionary refunded = Tariff::bill({{"type", 7}, {"other_fee", -5}}, -1, -3);
  for (const char* figure :
       {"distance", "walking_time", "distance_cost", "time_cost", "other_fee", "total"}) {
    EXPECT_GE(refunded[figure].doubleValue(), 0) << figure;
  }
}

TEST(TariffTest, AnOrderIsOfferedAtTheTotalOfItsEstimate) {
  Dictionary order{{"id", 7}, {"type", 1}, {"remark", "易碎"}};
  // The tip of 5.004 becomes 5.00 and the total is 66.6 + 5 = 71.6, stored both on the order and
  // in its estimate bill.
  Tariff::priceOrder(order, 17.2, 5.004);
  EXPECT_EQ(order["other_fee"], Value(5.0)) << "to the cent";
  EXPECT_EQ(order["distance_cost"], Value(66.6));
  EXPECT_EQ(order["total_cost"], Value(71.6));
  EXPECT_EQ(order["estimate_bill"]["total"], Value(71.6));
  EXPECT_EQ(order["estimate_bill"]["remark"], Value("易碎"));
  EXPECT_TRUE(order["estimate_bill"]["walking_time"].isAbsent()) << "nothing driven yet";
  // The agreed bill keeps the estimate's total and takes its order_id from the order's id.
  EXPECT_EQ(Tariff::agreedBill(order)["total"], Value(71.6));
  EXPECT_EQ(Tariff::agreedBill(order)["order_id"], Value(7));
}

struct TypedCase {
  const char* typed;
  // nullopt where the text must be refused.
  std::optional<std::int64_t> cents;
};

class MoneyParseTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(MoneyParseTest, TakesAtMostTwoDecimals) {
  // Rejected texts include a third decimal, a sign, an exponent, a comma, a lone point, the empty
  // text and the 16-digit figure.
  EXPECT_EQ(Money::parse(GetParam().typed), GetParam().cents) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, MoneyParseTest,
    ::testing::Values(TypedCase{"50", 5000}, TypedCase{"1.5", 150}, TypedCase{"1.23", 123},
                      TypedCase{".5", 50}, TypedCase{"0", 0}, TypedCase{"1.234", std::nullopt},
                      TypedCase{"-1", std::nullopt}, TypedCase{"1e3", std::nullopt},
                      TypedCase{"1,5", std::nullopt}, TypedCase{".", std::nullopt},
                      TypedCase{"", std::nullopt}, TypedCase{"1234567890123456", std::nullopt}));

TEST(MoneyTest, WritesTwoDecimals) {
  // 0.1 + 0.2 is not exactly 0.3 as a double, yet it rounds to 30 cents and is written as "0.30".
  EXPECT_EQ(Money::text(Money::cents(0.1 + 0.2)), "0.30");
  EXPECT_EQ(Money::text(0), "0.00");
}

}  // namespace
}  // namespace standin
