// OrderStops: the stops of a freight order (its batch_orders), in the server's order, as the
// in-progress screen reads them. An order may carry no stop list at all, or an empty one.
//
//   OrderStops stops(*order);
//   std::size_t next = stops.deliveredCount();              // the index of the next stop
//   if (next < stops.size()) show(stops.at(next)->destination_address);
//
// A snapshot: it keeps the stops the order held when it was made. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "app/model/BatchOrder.h"
#include "app/model/Order.h"

class OrderStops final {
 public:
  explicit OrderStops(const Order& order);

  // Whether the order carries a stop list, empty or not.
  bool present() const { return present_; }
  std::size_t size() const { return stops_.size(); }
  bool empty() const { return stops_.empty(); }
  // Null out of range.
  std::shared_ptr<BatchOrder> at(std::size_t index) const;
  // The stops delivered.
  std::size_t deliveredCount() const;

  // A stop is delivered once its status is 1.
  static bool isDelivered(const BatchOrder& stop) { return stop.status.integerValue() == 1; }

 private:
  bool present_ = false;
  std::vector<std::shared_ptr<BatchOrder>> stops_;
};
