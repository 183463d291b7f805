/*
 * Builds the passenger view model from an Order. It copies the two addresses and parses two server
 * time texts with ServerTime's pattern. It measures the pickup's distance from the current
 * location in kilometres and reads three amounts at single precision.
 */
#include "app/model/VLPassengerEntity.h"

#include <string_view>
#include <utility>

#include "app/model/CurrentLocationSource.h"
#include "app/model/ServerTime.h"
#include "platform/foundation/DateFormat.h"

namespace {

// metersTo answers in metres, and this divisor turns that into kilometres.
constexpr double kMetersPerKilometer = 1000.0;

std::optional<platform::Date> serverDate(const platform::Value& text) {
  // The Value's description() is what gets parsed, and the result is whatever parse returns for
  // it.
  return platform::DateFormat::parse(text.description(), ServerTime::kPattern);
}

// Amounts are read at single precision, then widened: 12.3 gives 12.300000190734863.
double singlePrecision(const platform::Value& number) {
  return static_cast<double>(number.floatValue());
}

}  // namespace

std::shared_ptr<VLPassengerEntity> VLPassengerEntity::passengerWithOrder(
    std::shared_ptr<Order> order) {
  auto passenger = std::make_shared<VLPassengerEntity>();
  // A null order returns the defaults: zeros, empty Values, no dates and no order.
  if (order == nullptr) return passenger;
  passenger->startAddress = order->starting_address;
  passenger->endAddress = order->destination_address;
  passenger->createdAt = serverDate(order->order_start_time);
  passenger->acceptedAt = serverDate(order->walker_accepted_at);
  const Coordinate pickup{order->starting_latitude.doubleValue(),
                          order->starting_longitude.doubleValue()};
  // With no known location, value_or(0) gives 0 km; 2500 m gives 2.5 km.
  passenger->userDistance =
      CurrentLocationSource::metersTo(pickup).value_or(0) / kMetersPerKilometer;
  passenger->distance = singlePrecision(order->estimate_distance);
  passenger->distanceCost = singlePrecision(order->total_cost);
  passenger->otherFee = singlePrecision(order->other_fee);
  // The move comes last because the fields above read through order; moving it first would leave
  // it null.
  passenger->order = std::move(order);
  return passenger;
}
