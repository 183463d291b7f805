// VLPassengerEntity: the view model of an order for the passenger-style card and in-progress
// screen: addresses, start and acceptance dates, distances in kilometres, the tip and the
// order's total.
//
//   auto passenger = VLPassengerEntity::passengerWithOrder(order);
//   double away = passenger->userDistance;   // km from the driver to the pickup; 0 when unknown
//
// A plain value; main thread.
#pragma once

#include <memory>
#include <optional>

#include "app/model/Coordinate.h"
#include "app/model/Order.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"

class VLPassengerEntity final : public platform::Object {
 public:
  // The view model of `order`, measured from the driver's current location. A null order gives
  // an empty entity.
  static std::shared_ptr<VLPassengerEntity> passengerWithOrder(std::shared_ptr<Order> order);

  platform::Value startAddress;              // the order's starting_address
  platform::Value endAddress;                // the order's destination_address
  double distance = 0;                       // estimate_distance, km
  double otherFee = 0;                       // other_fee, the tip
  double distanceCost = 0;                   // total_cost: the order's total, not its distance_cost
  double userDistance = 0;                   // km from the driver's current location to the pickup
  std::optional<platform::Date> createdAt;   // order_start_time
  std::optional<platform::Date> acceptedAt;  // walker_accepted_at
  std::shared_ptr<Order> order;
  Coordinate coordinate;  // the driver's position, set by the in-progress screen
};
