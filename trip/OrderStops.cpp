/*
 * Takes a snapshot of an order's stops, keeping the batch_orders entries that read as BatchOrder,
 * for index lookups and delivered counts.
 */
#include "trip/OrderStops.h"

#include <algorithm>

OrderStops::OrderStops(const Order& order) : present_(order.batch_orders.isList()) {
  for (const platform::Value& stop : order.batch_orders.list()) {
    // Entries of another kind are dropped, so size() can be smaller than the list.
    if (auto batch = stop.objectAs<BatchOrder>()) stops_.push_back(std::move(batch));
  }
}

std::shared_ptr<BatchOrder> OrderStops::at(std::size_t index) const {
  return index < stops_.size() ? stops_[index] : nullptr;
}

std::size_t OrderStops::deliveredCount() const {
  return static_cast<std::size_t>(
      std::ranges::count_if(stops_, [](const auto& stop) { return isDelivered(*stop); }));
}
