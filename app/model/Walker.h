// Walker: the driver: the login reply's "walker" member and the walker of an order.
// The property names are the server's keys.
//
//   auto walker = std::make_shared<Walker>();
//   walker->initWithAttribute(dictionary);
//   bool approved = walker->is_approved.integerValue() == 1;
//
// A plain value; main thread.
#pragma once

#include <span>
#include <string_view>

#include "app/model/BaseDomain.h"
#include "platform/foundation/Value.h"

// Walker is a final BaseDomain whose own table, in Walker.cpp, declares every property it maps.
class Walker final : public BaseDomain {
 public:
  // This is the class name that a table can give as an Entity property's typeName.
  static constexpr std::string_view kClassName = "Walker";

  // Being static, the table can be read without an object, as ClassProperties::of<Walker>() does.
  static std::span<const PropertyDescriptor> properties();
  // This returns the same table, so a call through a Reflectable reference sees Walker's
  // properties.
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
  void initWithAttribute(const platform::Dictionary& attributes) override;

  // Every member is a platform::Value, which kindFits accepts for Text and Number alike, so the
  // kind in the table alone decides how each one is declared.
  platform::Value latitude;
  platform::Value longitude;
  platform::Value type;
  platform::Value car_num;
  platform::Value current_address;
  platform::Value id;
  platform::Value name;
  platform::Value phone;
  platform::Value portrait;
  platform::Value rating;
  platform::Value address;
  platform::Value car_num_pic;
  platform::Value car_pic;
  platform::Value car_type_description;
  platform::Value created_at;
  platform::Value deleted_at;
  platform::Value device_token;
  platform::Value device_type;
  platform::Value driver_num;
  platform::Value driver_num_pic;
  platform::Value email;
  platform::Value id_card_back;
  platform::Value id_card_front;
  platform::Value identify_card_number;
  platform::Value is_active;
  // This is declared Number in the table; the header's example treats it as approved when
  // integerValue() is 1.
  platform::Value is_approved;
  platform::Value is_available;
  platform::Value license_num;
  platform::Value license_pic;
  platform::Value locale_id;
  platform::Value login_by;
  platform::Value recommend_by;
  platform::Value token;
  platform::Value token_expiry;
  platform::Value updated_at;
  platform::Value balance;
  // walkerId is declared Number, while the key "version" below is Text.
  platform::Value walkerId;
  platform::Value version;
};
