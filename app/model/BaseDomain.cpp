/*
 * Gives the root entity an empty fill and an empty property table.
 */
#include "app/model/BaseDomain.h"

void BaseDomain::initWithAttribute(const platform::Dictionary& /*attributes*/) {}

std::span<const PropertyDescriptor> BaseDomain::descriptors() const {
  return {};
}
