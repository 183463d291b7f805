/*
 * Declares UsedRoute's nine server keys and forwards server mapping to CommonTools. The ids and
 * coordinates are Number, and the name and addresses are Text.
 */
#include "app/model/UsedRoute.h"

#include "app/model/CommonTools.h"

std::span<const PropertyDescriptor> UsedRoute::properties() {
  using enum PropertyKind;
  static constexpr PropertyDescriptor kTable[] = {
      property<&UsedRoute::routeID>("routeID", Number),
      property<&UsedRoute::routeName>("routeName", Text),
      property<&UsedRoute::beginLattitude>("beginLattitude", Number),
      property<&UsedRoute::beginLongitude>("beginLongitude", Number),
      property<&UsedRoute::beginAddress>("beginAddress", Text),
      property<&UsedRoute::endLattitude>("endLattitude", Number),
      property<&UsedRoute::endLongitude>("endLongitude", Number),
      property<&UsedRoute::endAddress>("endAddress", Text),
      property<&UsedRoute::owner_id>("owner_id", Number),
  };
  // The span refers to the static table, so it outlives the call.
  return kTable;
}

void UsedRoute::initWithAttribute(const platform::Dictionary& attributes) {
  // CommonTools gets *this and reaches this table through descriptors().
  CommonTools::initWithAttribute(attributes, *this);
}
