/*
 * Builds an Order and its Owner from a push payload by walking tables that pair each member with a
 * payload key and a Reading. read coerces each value by its Reading, and fill assigns it through a
 * pointer to member. orderWithPayload reads order_id on its own path because its missing or null
 * value is the only case that yields no order.
 */
#include "dispatch/BroadcastOrder.h"

#include <span>

#include "app/model/Owner.h"

using platform::Dictionary;
using platform::Value;

namespace BroadcastOrder {
namespace {

enum class Reading {
  Text,    // kept when it is a text, else left empty
  Number,  // kept when it is a number or a text, else 0
  Float,   // read at single precision
  Long,    // read as a 64-bit integer
};

template <class Entity>
struct Field {
  // Pointer to the entity's Value member that receives the read value.
  Value Entity::*member;
  const char* key;
  Reading reading;
};

Value read(const Value& value, Reading reading) {
  switch (reading) {
    case Reading::Text:
      return value.isText() ? value : Value();
    case Reading::Number:
      // A nil or any other non-number, non-text value becomes 0.
      return value.isNumber() || value.isText() ? value : Value(0);
    case Reading::Float:
      return Value::ofFloat(value.floatValue());
    case Reading::Long:
      return Value(value.integerValue());
  }
  // Reached only if reading holds a value outside the enumerators; it gives an empty Value.
  return {};
}

// Callers name Entity explicitly, because deduction does not look through the array-to-span
// conversion.
template <class Entity>
void fill(Entity& entity, const Dictionary& payload, std::span<const Field<Entity>> fields) {
  for (const Field<Entity>& field : fields) {
    // Each field is assigned independently, so the order of a table's entries does not change the
    // result.
    entity.*field.member = read(payload[field.key], field.reading);
  }
}

// order_id is not in this table; orderWithPayload sets it separately after checking it.
constexpr Field<Order> kOrderFields[] = {
    {&Order::owner_id, "owner_id", Reading::Number},
    {&Order::remark, "remark", Reading::Text},
    {&Order::starting_address, "starting_address", Reading::Text},
    {&Order::distance_cost, "distance_cost", Reading::Float},
    {&Order::destination_latitude, "destination_latitude", Reading::Float},
    {&Order::starting_longitude, "starting_longitude", Reading::Float},
    {&Order::other_fee, "other_fee", Reading::Float},
    {&Order::type, "type", Reading::Number},
    {&Order::destination_address, "destination_address", Reading::Text},
    {&Order::order_start_time, "order_start_time", Reading::Text},
    {&Order::estimate_distance, "estimate_distance", Reading::Float},
    {&Order::order_type, "order_type", Reading::Number},
    {&Order::payment_mode, "payment_mode", Reading::Number},
    {&Order::destination_longitude, "destination_longitude", Reading::Float},
    {&Order::base_price, "base_price", Reading::Float},
    {&Order::voice, "voice", Reading::Text},
    {&Order::total_cost, "total_cost", Reading::Float},
    {&Order::time_cost, "time_cost", Reading::Float},
    {&Order::picture, "picture", Reading::Text},
    {&Order::estimate_time, "estimate_time", Reading::Float},
    {&Order::starting_latitude, "starting_latitude", Reading::Float},
};

// The identity-card number comes from the payload's misspelt key "dentify_card_number".
constexpr Field<Owner> kOwnerFields[] = {
    {&Owner::city, "city", Reading::Text},
    {&Owner::identify_card_number, "dentify_card_number", Reading::Text},
    {&Owner::name, "name", Reading::Text},
    {&Owner::phone, "phone", Reading::Text},
    {&Owner::version, "version", Reading::Text},
    {&Owner::email, "email", Reading::Text},
    {&Owner::device_type, "device_type", Reading::Text},
    {&Owner::token, "token", Reading::Text},
    {&Owner::latitude, "latitude", Reading::Float},
    {&Owner::updated_at, "updated_at", Reading::Text},
    {&Owner::device_token, "device_token", Reading::Text},
    {&Owner::created_at, "created_at", Reading::Text},
    {&Owner::deleted_at, "deleted_at", Reading::Text},
    {&Owner::longitude, "longitude", Reading::Float},
    {&Owner::id, "id", Reading::Long},
    {&Owner::current_address, "current_address", Reading::Text},
    {&Owner::address, "address", Reading::Text},
    {&Owner::token_expiry, "token_expiry", Reading::Text},
    {&Owner::login_by, "login_by", Reading::Text},
    {&Owner::country, "country", Reading::Text},
    {&Owner::province, "province", Reading::Text},
    {&Owner::portrait, "portrait", Reading::Text},
};

}  // namespace

std::shared_ptr<Order> orderWithPayload(const Dictionary& payload) {
  const Value& orderId = payload["order_id"];
  // Checked before anything is built, so a payload without an order id allocates nothing.
  if (orderId.isNil()) return nullptr;
  auto order = std::make_shared<Order>();
  fill<Order>(*order, payload, kOrderFields);
  // The id goes through the Long reading, giving a 64-bit integer even when the payload sent text
  // or a float.
  order->setOrder_id(read(orderId, Reading::Long));
  auto owner = std::make_shared<Owner>();
  // The owner is filled from whatever dictionary() returns for "owner". The Owner is created even
  // when that dictionary has none of the keys.
  fill<Owner>(*owner, payload["owner"].dictionary(), kOwnerFields);
  order->owner = Value(owner);
  return order;
}

}  // namespace BroadcastOrder
