/*
 * Maps a bill dictionary onto a Bill through its descriptor table; every member but created_at,
 * updated_at and remark is declared as a number.
 */
#include "app/model/Bill.h"

#include "app/model/CommonTools.h"

std::span<const PropertyDescriptor> Bill::properties() {
  using enum PropertyKind;
  // The entries' order is the declaration order getPropertys reports; filling follows the reply's
  // member order instead, so reordering entries changes only that report.
  static constexpr PropertyDescriptor kTable[] = {
      property<&Bill::base_miles>("base_miles", Number),
      property<&Bill::base_price>("base_price", Number),
      property<&Bill::created_at>("created_at", Text),
      property<&Bill::distance>("distance", Number),
      property<&Bill::distance_cost>("distance_cost", Number),
      property<&Bill::free_loading_minute>("free_loading_minute", Number),
      property<&Bill::id>("id", Number),
      property<&Bill::loading_cost>("loading_cost", Number),
      property<&Bill::loading_time>("loading_time", Number),
      property<&Bill::loading_time_unit>("loading_time_unit", Number),
      property<&Bill::order_id>("order_id", Number),
      property<&Bill::other_fee>("other_fee", Number),
      property<&Bill::owner_id>("owner_id", Number),
      property<&Bill::price_per_kilometer>("price_per_kilometer", Number),
      property<&Bill::price_per_loading_time_unit>("price_per_loading_time_unit", Number),
      property<&Bill::price_per_minute>("price_per_minute", Number),
      property<&Bill::remark>("remark", Text),
      property<&Bill::time_cost>("time_cost", Number),
      property<&Bill::total>("total", Number),
      property<&Bill::updated_at>("updated_at", Text),
      property<&Bill::walker_id>("walker_id", Number),
      property<&Bill::walking_time>("walking_time", Number),
      property<&Bill::goods_price>("goods_price", Number),
  };
  return kTable;
}

// A Number member sent as text, such as "12.5", is stored as the double 12.5. One sent as a
// dictionary or a list keeps its prior value, and one sent as null is left as it was.
void Bill::initWithAttribute(const platform::Dictionary& attributes) {
  CommonTools::initWithAttribute(attributes, *this);
}
