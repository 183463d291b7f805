// SampleOrders: the server's replies the benchmarks feed the application with, built like the
// real ones: orders with every member the server sends (two bills, an owner, a driver and three
// batch stops each), in the server's member order, with Chinese addresses and a mix of order
// types and states, so that some of them lead the login back to an order's screen.
//
//   std::string body = SampleOrders::availableOrdersReply(200);   // "walker/available-orders"
//   std::vector<std::shared_ptr<Order>> orders = SampleOrders::mappedOrders(500);
//
// Any thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/model/Order.h"
#include "platform/foundation/Value.h"

namespace SampleOrders {

// The reply's bytes: {"success": 1, "data": {"your_orders": [...], "orders": [count orders]}}.
std::string availableOrdersReply(std::size_t count);
// What the application maps the reply to: ["your_orders" as it is, the Orders].
platform::Value mapAvailableOrders(const platform::Value& reply);
// `count` orders mapped from such a reply.
std::vector<std::shared_ptr<Order>> mappedOrders(std::size_t count);

}  // namespace SampleOrders
