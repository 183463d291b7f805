/*
 * Rows start as plain cities: not the location row, unlocated, with no city.
 */
#include "account/VLProfileCityEntity.h"

std::shared_ptr<VLProfileCityEntity> VLProfileCityEntity::create() {
  return std::shared_ptr<VLProfileCityEntity>(new VLProfileCityEntity());
}
