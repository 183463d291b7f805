#include "account/VLProfileCitySection.h"

// The title is copied from key before key is moved into the key field.
std::shared_ptr<VLProfileCitySection> VLProfileCitySection::create(std::string key) {
  auto section = std::shared_ptr<VLProfileCitySection>(new VLProfileCitySection());
  section->setTitle(key);
  section->setKey(std::move(key));
  return section;
}
