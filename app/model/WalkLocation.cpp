/*
 * Declares WalkLocation's three Number properties (distance, latitude, longitude) and forwards
 * server mapping to CommonTools.
 */
#include "app/model/WalkLocation.h"

#include "app/model/CommonTools.h"

std::span<const PropertyDescriptor> WalkLocation::properties() {
  using enum PropertyKind;
  static constexpr PropertyDescriptor kTable[] = {
      property<&WalkLocation::distance>("distance", Number),
      property<&WalkLocation::latitude>("latitude", Number),
      property<&WalkLocation::longitude>("longitude", Number),
  };
  // The span refers to the static table, so it outlives the call.
  return kTable;
}

void WalkLocation::initWithAttribute(const platform::Dictionary& attributes) {
  CommonTools::initWithAttribute(attributes, *this);
}
