/*
 * Fills an Order in two passes. The reflective fill copies the scalars and leaves the nested
 * members holding their parsed dictionaries or lists. Each nested member is then replaced by Bill,
 * Walker, WalkLocation, Owner or BatchOrder entities. The order id is kept in a private member
 * whose getter falls back on "id".
 */
#include "app/model/Order.h"

#include <utility>

#include "app/model/BatchOrder.h"
#include "app/model/Bill.h"
#include "app/model/CommonTools.h"
#include "app/model/ObjClass.h"
#include "app/model/Owner.h"
#include "app/model/WalkLocation.h"
#include "app/model/Walker.h"

std::span<const PropertyDescriptor> Order::properties() {
  using enum PropertyKind;
  // Entity and List entries take the reply's value unchanged during the fill; the conversion in
  // initWithAttribute() names each member's class itself.
  static constexpr PropertyDescriptor kTable[] = {
      property<&Order::base_price>("base_price", Number),
      property<&Order::destination_address>("destination_address", Text),
      property<&Order::destination_latitude>("destination_latitude", Number),
      property<&Order::destination_longitude>("destination_longitude", Number),
      property<&Order::distance_cost>("distance_cost", Number),
      property<&Order::estimate_distance>("estimate_distance", Number),
      property<&Order::estimate_time>("estimate_time", Number),
      property<&Order::order_id_>("order_id", Number),
      property<&Order::order_start_time>("order_start_time", Text),
      property<&Order::other_fee>("other_fee", Number),
      property<&Order::payment_mode>("payment_mode", Number),
      property<&Order::remark>("remark", Text),
      property<&Order::starting_address>("starting_address", Text),
      property<&Order::starting_latitude>("starting_latitude", Number),
      property<&Order::starting_longitude>("starting_longitude", Number),
      property<&Order::time_cost>("time_cost", Number),
      property<&Order::total_cost>("total_cost", Number),
      property<&Order::type>("type", Number),
      property<&Order::owner_id>("owner_id", Number),
      property<&Order::owner_confirmed>("owner_confirmed", Number),
      property<&Order::bill>("bill", Entity, Bill::kClassName),
      property<&Order::estimate_bill>("estimate_bill", Entity, Bill::kClassName),
      property<&Order::created_at>("created_at", Text),
      property<&Order::id>("id", Number),
      property<&Order::order_broadcast_at>("order_broadcast_at", Text),
      property<&Order::rating>("rating", Number),
      property<&Order::status>("status", Number),
      property<&Order::updated_at>("updated_at", Text),
      property<&Order::walk_completed_at>("walk_completed_at", Text),
      property<&Order::walk_locations>("walk_locations", List),
      property<&Order::walk_started_at>("walk_started_at", Text),
      property<&Order::walker>("walker", Entity, Walker::kClassName),
      property<&Order::walker_accepted_at>("walker_accepted_at", Text),
      property<&Order::walker_arrived_at>("walker_arrived_at", Text),
      property<&Order::walker_id>("walker_id", Number),
      property<&Order::owner>("owner", Entity, Owner::kClassName),
      property<&Order::voice>("voice", Text),
      property<&Order::picture>("picture", Text),
      property<&Order::order_type>("order_type", Number),
      property<&Order::payment_status>("payment_status", Number),
      property<&Order::award_price>("award_price", Number),
      property<&Order::batch_orders>("batch_orders", List),
  };
  return kTable;
}

void Order::initWithAttribute(const platform::Dictionary& attributes) {
  // Must run first: the conversions below read what this stores in the nested members.
  CommonTools::initWithAttribute(attributes, *this);
  // The fill leaves the parsed JSON in the nested members; anything that is neither a
  // dictionary nor a list there comes out empty, so no reply can crash a reader.
  bill = CommonTools::initArrayWithAttributes(bill, ObjClass::of<Bill>());
  // A dictionary becomes one entity, a list becomes a list of entities without its non-dictionary
  // elements, an empty list is kept as it is, and a null member stays null.
  estimate_bill = CommonTools::initArrayWithAttributes(estimate_bill, ObjClass::of<Bill>());
  walker = CommonTools::initArrayWithAttributes(walker, ObjClass::of<Walker>());
  // A single dictionary sent for walk_locations or batch_orders becomes one entity, not a
  // one-element list.
  walk_locations =
      CommonTools::initArrayWithAttributes(walk_locations, ObjClass::of<WalkLocation>());
  owner = CommonTools::initArrayWithAttributes(owner, ObjClass::of<Owner>());
  batch_orders = CommonTools::initArrayWithAttributes(batch_orders, ObjClass::of<BatchOrder>());
}

platform::Value Order::order_id() const {
  // A nil order_id_ falls back on id: a reply with "id": 42 and no "order_id" gives 42. An
  // "order_id" sent as text holds its double value, and one sent as null leaves order_id_ nil.
  return order_id_.isNil() ? id : order_id_;
}

void Order::setOrder_id(platform::Value value) {
  // Setting a nil value brings back the fallback on id.
  order_id_ = std::move(value);
}
