// WalkLocation: one point of an order's driven track (Order::walk_locations), in degrees and
// kilometres. The property names are the server's keys.
//
//   auto walkLocation = std::make_shared<WalkLocation>();
//   walkLocation->initWithAttribute(dictionary);
//   double degrees = walkLocation->latitude.doubleValue();
//
// A plain value; main thread.
#pragma once

#include <span>
#include <string_view>

#include "app/model/BaseDomain.h"
#include "platform/foundation/Value.h"

class WalkLocation final : public BaseDomain {
 public:
  static constexpr std::string_view kClassName = "WalkLocation";

  static std::span<const PropertyDescriptor> properties();
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
  void initWithAttribute(const platform::Dictionary& attributes) override;

  platform::Value distance;
  platform::Value latitude;
  platform::Value longitude;
};
