/*
 * Creates a certificate slot as a shared pointer, because the profile and its grid cells both hold
 * it.
 */
#include "account/VLProfilePassportEntity.h"

std::shared_ptr<VLProfilePassportEntity> VLProfilePassportEntity::create(
    std::int64_t imagePickerType, std::string watermarkText) {
  return std::shared_ptr<VLProfilePassportEntity>(
      new VLProfilePassportEntity(imagePickerType, std::move(watermarkText)));
}
