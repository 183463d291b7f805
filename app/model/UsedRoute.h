// UsedRoute: a route an owner used before, as the server declares it; no screen reads it.
// The property names are the server's keys.
//
//   auto usedRoute = std::make_shared<UsedRoute>();
//   usedRoute->initWithAttribute(dictionary);
//   std::string shown = usedRoute->routeName.description();
//
// A plain value; main thread.
#pragma once

#include <span>
#include <string_view>

#include "app/model/BaseDomain.h"
#include "platform/foundation/Value.h"

class UsedRoute final : public BaseDomain {
 public:
  static constexpr std::string_view kClassName = "UsedRoute";

  static std::span<const PropertyDescriptor> properties();
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
  void initWithAttribute(const platform::Dictionary& attributes) override;

  platform::Value routeID;
  platform::Value routeName;
  platform::Value beginLattitude;
  platform::Value beginLongitude;
  platform::Value beginAddress;
  platform::Value endLattitude;
  platform::Value endLongitude;
  platform::Value endAddress;
  platform::Value owner_id;
};
