/*
 * Builds Owner's reflection table and hands server mapping to CommonTools. properties() keeps one
 * compile-time table of 24 descriptors, one per data member, in declaration order. Each descriptor
 * pairs a server key with a kind and the setter and getter that property<>() generates. The
 * header's descriptors() returns the same span, so initWithAttribute gives CommonTools an object
 * that exposes this table through a virtual call.
 */
#include "app/model/Owner.h"

#include "app/model/CommonTools.h"

std::span<const PropertyDescriptor> Owner::properties() {
  using enum PropertyKind;
  // property<>() is consteval, so a kind that does not fit its member fails to compile. Every
  // member here is a platform::Value, which takes Text or Number alike; only id, latitude,
  // longitude and rating are declared Number, and the timestamps stay Text.
  static constexpr PropertyDescriptor kTable[] = {
      property<&Owner::name>("name", Text),
      property<&Owner::phone>("phone", Text),
      property<&Owner::address>("address", Text),
      property<&Owner::city>("city", Text),
      property<&Owner::country>("country", Text),
      property<&Owner::created_at>("created_at", Text),
      property<&Owner::current_address>("current_address", Text),
      property<&Owner::deleted_at>("deleted_at", Text),
      property<&Owner::device_token>("device_token", Text),
      property<&Owner::device_type>("device_type", Text),
      property<&Owner::email>("email", Text),
      property<&Owner::ownerId>("ownerId", Text),
      property<&Owner::id>("id", Number),
      property<&Owner::identify_card_number>("identify_card_number", Text),
      property<&Owner::latitude>("latitude", Number),
      property<&Owner::login_by>("login_by", Text),
      property<&Owner::longitude>("longitude", Number),
      property<&Owner::portrait>("portrait", Text),
      property<&Owner::province>("province", Text),
      property<&Owner::token>("token", Text),
      property<&Owner::token_expiry>("token_expiry", Text),
      property<&Owner::updated_at>("updated_at", Text),
      property<&Owner::rating>("rating", Number),
      property<&Owner::version>("version", Text),
  };
  // The static array becomes a span over static storage, so the span stays valid after the call
  // returns.
  return kTable;
}

void Owner::initWithAttribute(const platform::Dictionary& attributes) {
  // Passing *this lets the filling reach Owner's own table through the virtual descriptors().
  CommonTools::initWithAttribute(attributes, *this);
}
