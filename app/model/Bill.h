// Bill: the final or the estimated bill of an order (Order::bill, Order::estimate_bill). Amounts
// are in yuan; the property names are the server's keys.
//
//   auto bill = std::make_shared<Bill>();
//   bill->initWithAttribute(reply["bill"].dictionary());
//   std::string due = bill->total.description();
//
// A plain value; main thread.
#pragma once

#include <span>
#include <string_view>

#include "app/model/BaseDomain.h"
#include "platform/foundation/Value.h"

class Bill final : public BaseDomain {
 public:
  static constexpr std::string_view kClassName = "Bill";

  static std::span<const PropertyDescriptor> properties();
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
  void initWithAttribute(const platform::Dictionary& attributes) override;

  platform::Value base_miles;
  platform::Value base_price;
  platform::Value created_at;
  platform::Value distance;
  platform::Value distance_cost;
  platform::Value free_loading_minute;
  platform::Value id;
  platform::Value loading_cost;
  platform::Value loading_time;
  platform::Value loading_time_unit;
  platform::Value order_id;
  platform::Value other_fee;
  platform::Value owner_id;
  platform::Value price_per_kilometer;
  platform::Value price_per_loading_time_unit;
  platform::Value price_per_minute;
  platform::Value remark;
  platform::Value time_cost;
  platform::Value total;
  platform::Value updated_at;
  platform::Value walker_id;
  platform::Value walking_time;
  platform::Value goods_price;
};
