// Owner: the customer who placed an order (Order::owner).
// The property names are the server's keys.
//
//   auto owner = std::make_shared<Owner>();
//   owner->initWithAttribute(dictionary);
//   std::string shown = owner->name.description();
//
// A plain value; main thread.
#pragma once

#include <span>
#include <string_view>

#include "app/model/BaseDomain.h"
#include "platform/foundation/Value.h"

class Owner final : public BaseDomain {
 public:
  static constexpr std::string_view kClassName = "Owner";

  static std::span<const PropertyDescriptor> properties();
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
  void initWithAttribute(const platform::Dictionary& attributes) override;

  platform::Value name;
  platform::Value phone;
  platform::Value address;
  platform::Value city;
  platform::Value country;
  platform::Value created_at;
  platform::Value current_address;
  platform::Value deleted_at;
  platform::Value device_token;
  platform::Value device_type;
  platform::Value email;
  platform::Value ownerId;
  platform::Value id;
  platform::Value identify_card_number;
  platform::Value latitude;
  platform::Value login_by;
  platform::Value longitude;
  platform::Value portrait;
  platform::Value province;
  platform::Value token;
  platform::Value token_expiry;
  platform::Value updated_at;
  platform::Value rating;
  platform::Value version;
};
