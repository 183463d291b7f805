// Order: one order of the service with its bills, stops, track, driver and owner. The property
// names are the server's keys. Filling converts the nested members into entities (a dictionary
// into one, a list into a list of them); a text or a number where an entity or a list belongs
// leaves that member empty.
//
//   auto order = std::make_shared<Order>();
//   order->initWithAttribute(reply["data"]["order"].dictionary());
//   auto bill = order->bill.objectAs<Bill>();    // null when the reply has no bill
//   Value id = order->order_id();                // falls back on "id"
//   if (OrderStatus::of(order.get()).isFinished()) ...   // its status's checks: OrderStatus.h
//
// A plain value; main thread.
#pragma once

#include <span>
#include <string_view>

#include "app/model/BaseDomain.h"
#include "platform/foundation/Value.h"

class Order final : public BaseDomain {
 public:
  static constexpr std::string_view kClassName = "Order";

  static std::span<const PropertyDescriptor> properties();
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
  void initWithAttribute(const platform::Dictionary& attributes) override;

  // The order's id: "order_id", or "id" when the order carries no "order_id".
  platform::Value order_id() const;
  void setOrder_id(platform::Value value);

  platform::Value base_price;
  platform::Value destination_address;
  platform::Value destination_latitude;
  platform::Value destination_longitude;
  platform::Value distance_cost;
  platform::Value estimate_distance;
  platform::Value estimate_time;
  // order_id: private below, behind its getter.
  platform::Value order_start_time;
  platform::Value other_fee;
  platform::Value payment_mode;
  platform::Value remark;
  platform::Value starting_address;
  platform::Value starting_latitude;
  platform::Value starting_longitude;
  platform::Value time_cost;
  platform::Value total_cost;
  platform::Value type;
  platform::Value owner_id;
  platform::Value owner_confirmed;
  platform::Value bill;           // Bill
  platform::Value estimate_bill;  // Bill
  platform::Value created_at;
  platform::Value id;
  platform::Value order_broadcast_at;
  platform::Value rating;
  platform::Value status;
  platform::Value updated_at;
  platform::Value walk_completed_at;
  platform::Value walk_locations;  // list of WalkLocation
  platform::Value walk_started_at;
  platform::Value walker;  // Walker
  platform::Value walker_accepted_at;
  platform::Value walker_arrived_at;
  platform::Value walker_id;
  platform::Value owner;  // Owner
  platform::Value voice;
  platform::Value picture;
  platform::Value order_type;
  platform::Value payment_status;
  platform::Value award_price;
  platform::Value batch_orders;  // list of BatchOrder

 private:
  platform::Value order_id_;
};
