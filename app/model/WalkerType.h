// WalkerType: a car type with its price rules, from the server or from a row of the local table
// "walkerTypesTable" (whose columns are all text, so a type made from a row holds text, id too).
//
//   auto type = WalkerType::walkerTypeWithDict(row);   // id from the row's "typeId"
//   std::string shown = type->name.description();
//
// A plain value; main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "app/model/BaseDomain.h"
#include "platform/foundation/Value.h"

class WalkerType final : public BaseDomain {
 public:
  static constexpr std::string_view kClassName = "WalkerType";
  // The car type whose drivers run passenger-style orders: their own cards and in-progress screen.
  static constexpr std::int64_t kPassengerCarId = 7;

  // Whether the car type id (the driver's stored "type") is the passenger car.
  static constexpr bool isPassengerCar(std::int64_t typeId) { return typeId == kPassengerCarId; }

  static std::span<const PropertyDescriptor> properties();
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
  void initWithAttribute(const platform::Dictionary& attributes) override;

  // A car type from a table row: each property from the column of its name, `id` from
  // "typeId"; values unchanged, a missing column leaves its property empty.
  static std::shared_ptr<WalkerType> walkerTypeWithDict(const platform::Dictionary& row);
  void initWithDict(const platform::Dictionary& row);

  platform::Value base_miles;
  platform::Value base_price;
  platform::Value created_at;
  platform::Value free_loading_minute;
  platform::Value icon;
  platform::Value id;
  platform::Value is_default;
  platform::Value loading_time_unit;
  platform::Value locale_id;
  platform::Value name;
  platform::Value price_per_kilometer;
  platform::Value price_per_loading_time_unit;
  platform::Value price_per_minute;
  platform::Value priority;
  platform::Value updated_at;
  platform::Value size;
  platform::Value weight;
};
