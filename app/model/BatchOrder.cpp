/*
 * Maps one stop of a reply onto a BatchOrder through its descriptor table and the shared
 * reflective fill.
 */
#include "app/model/BatchOrder.h"

#include "app/model/CommonTools.h"

std::span<const PropertyDescriptor> BatchOrder::properties() {
  using enum PropertyKind;
  // Each entry pairs a server key with its member and kind. A Number entry turns a text such as
  // "3.5" into its double value, and a dictionary or list sent there leaves the member untouched;
  // keys absent from the table are ignored.
  static constexpr PropertyDescriptor kTable[] = {
      property<&BatchOrder::created_at>("created_at", Text),
      property<&BatchOrder::destination_address>("destination_address", Text),
      property<&BatchOrder::destination_latitude>("destination_latitude", Number),
      property<&BatchOrder::destination_longitude>("destination_longitude", Number),
      property<&BatchOrder::distance>("distance", Number),
      property<&BatchOrder::id>("id", Number),
      property<&BatchOrder::order_id>("order_id", Number),
      property<&BatchOrder::receiver_name>("receiver_name", Text),
      property<&BatchOrder::receiver_phone>("receiver_phone", Number),
      property<&BatchOrder::remark>("remark", Text),
      property<&BatchOrder::sequence>("sequence", Number),
      property<&BatchOrder::starting_address>("starting_address", Text),
      property<&BatchOrder::starting_latitude>("starting_latitude", Number),
      property<&BatchOrder::starting_longitude>("starting_longitude", Number),
      property<&BatchOrder::status>("status", Number),
      property<&BatchOrder::updated_at>("updated_at", Text),
  };
  return kTable;
}

// A stop has no nested entities, so the generic fill is all the conversion it needs.
void BatchOrder::initWithAttribute(const platform::Dictionary& attributes) {
  CommonTools::initWithAttribute(attributes, *this);
}
