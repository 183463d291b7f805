// BatchOrder: one stop of a multi-stop order (Order::batch_orders), in the server's order.
// The property names are the server's keys.
//
//   auto batchOrder = std::make_shared<BatchOrder>();
//   batchOrder->initWithAttribute(dictionary);
//   bool delivered = batchOrder->status.integerValue() == 1;
//
// A plain value; main thread.
#pragma once

#include <span>
#include <string_view>

#include "app/model/BaseDomain.h"
#include "platform/foundation/Value.h"

class BatchOrder final : public BaseDomain {
 public:
  static constexpr std::string_view kClassName = "BatchOrder";

  static std::span<const PropertyDescriptor> properties();
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
  void initWithAttribute(const platform::Dictionary& attributes) override;

  platform::Value created_at;
  platform::Value destination_address;
  platform::Value destination_latitude;
  platform::Value destination_longitude;
  platform::Value distance;
  platform::Value id;
  platform::Value order_id;
  platform::Value receiver_name;
  platform::Value receiver_phone;
  platform::Value remark;
  platform::Value sequence;
  platform::Value starting_address;
  platform::Value starting_latitude;
  platform::Value starting_longitude;
  platform::Value status;
  platform::Value updated_at;
};
