/*
 * Prices orders from the published car type rates. ratesOf() finds the order's type in
 * ReferenceData::walkerTypes(), falling back to kDefaultCarType. bill() turns a distance and a
 * number of minutes into a rounded, itemised bill. priceOrder() stores a zero-minute bill as the
 * order's estimate and copies its figures onto the order. agreedBill() later returns that stored
 * estimate with the order id, so it reads what priceOrder() wrote.
 */
#include "tools/standin-server/Tariff.h"

#include <algorithm>

#include "tools/standin-server/Money.h"
#include "tools/standin-server/ReferenceRoutes.h"

using platform::Dictionary;
using platform::Value;

namespace standin::Tariff {
namespace {

// The rates a bill carries, as the car type list writes them.
constexpr const char* kRateKeys[] = {
    "base_miles",          "base_price",        "price_per_kilometer",        "price_per_minute",
    "free_loading_minute", "loading_time_unit", "price_per_loading_time_unit"};

// The published record of the order's car type, else of the default one.
Dictionary ratesOf(const Dictionary& order) {
  const platform::List types = ReferenceData::walkerTypes();
  const auto ofType = [&types](std::int64_t id) {
    return std::find_if(types.begin(), types.end(),
                        [id](const Value& type) { return type["id"].integerValue() == id; });
  };
  auto found = ofType(order["type"].integerValue());
  // An order whose type is not listed is priced at the default type's rates.
  if (found == types.end()) found = ofType(kDefaultCarType);
  return found->dictionary();
}

double rate(const Dictionary& rates, const char* key) {
  // A negative rate counts as 0, so no item can lower the total.
  return std::max(0.0, rates[key].doubleValue());
}

double distanceCostIn(const Dictionary& rates, double kilometres) {
  // Only the distance beyond base_miles is charged per km: with base_miles 3, base_price 10 and 2
  // per km, 5 km costs 10 + 2 × 2 = 14, and 2 km costs 10.
  const double beyondBase = std::max(0.0, kilometres - rate(rates, "base_miles"));
  return Money::rounded(rate(rates, "base_price") +
                        beyondBase * rate(rates, "price_per_kilometer"));
}

}  // namespace

double distanceCost(const Dictionary& order, double kilometres) {
  return distanceCostIn(ratesOf(order), kilometres);
}

Dictionary bill(const Dictionary& order, double kilometres, double minutes) {
  const Dictionary rates = ratesOf(order);
  // Negative inputs are clamped to 0 before any cost is worked out, and the bill records the
  // clamped values.
  kilometres = std::max(0.0, kilometres);
  minutes = std::max(0.0, minutes);
  const double distanceCost = distanceCostIn(rates, kilometres);
  const double timeCost = Money::rounded(minutes * rate(rates, "price_per_minute"));
  const double tip = Money::rounded(std::max(0.0, order["other_fee"].doubleValue()));
  Dictionary made;
  for (const char* key : kRateKeys) made.set(key, rates[key].doubleValue());
  made.set("distance", kilometres);
  made.set("walking_time", minutes);
  made.set("distance_cost", distanceCost);
  made.set("time_cost", timeCost);
  // Loading is never charged here; both loading fields are fixed at 0.
  made.set("loading_time", 0);
  made.set("loading_cost", 0);
  made.set("other_fee", tip);
  // The total is summed in cents from the parts already rounded, so it equals the sum of the
  // listed items.
  made.set("total",
           Money::amount(Money::cents(distanceCost) + Money::cents(timeCost) + Money::cents(tip)));
  return made;
}

void priceOrder(Dictionary& order, double kilometres, double tip) {
  // The tip is stored first because bill() reads "other_fee" from the order.
  order.set("other_fee", Money::rounded(std::max(0.0, tip)));
  // Zero minutes makes time_cost 0, so the estimate is the distance cost plus the tip.
  Dictionary estimate = bill(order, kilometres, 0);
  estimate.remove("walking_time");  // an estimate knows no time driven
  // A nil remark becomes "", so the estimate always carries the key.
  estimate.set("remark", order["remark"].isNil() ? Value("") : order["remark"]);
  order.set("estimate_distance", estimate["distance"]);
  order.set("base_price", estimate["base_price"]);
  order.set("distance_cost", estimate["distance_cost"]);
  order.set("time_cost", estimate["time_cost"]);
  order.set("total_cost", estimate["total"]);
  order.set("estimate_bill", std::move(estimate));
}

Dictionary agreedBill(const Dictionary& order) {
  // The agreed bill is the estimate itself plus the order id, so the fare charged is the fare
  // estimated.
  Dictionary agreed = order["estimate_bill"].dictionary();
  agreed.set("order_id", order["id"]);
  return agreed;
}

}  // namespace standin::Tariff
