// VLProfileCityEntity: one row of the city picker: a cached city under its name, or the row of
// the device's position, whose title is the located city's name (or where locating stands) and
// whose city is the cached city of that name, when there is one.
//
//   auto row = VLProfileCityEntity::create();
//   row->setTitle("上海");
//   row->setCity(locale);
//   center.post(kNotificationCityPickerDidSelect, {}, {{kCityPickerDidSelectInfoKey, row}});
//
// Main thread only.
#pragma once

#include <memory>

#include "app/model/Locales.h"
#include "app/ui/VLTableViewCellItem.h"

class VLProfileCityEntity final : public VLTableViewCellItem {
 public:
  static std::shared_ptr<VLProfileCityEntity> create();

  // True only for the row of the current position.
  bool isCurrentLoctaion() const { return current_loctaion_; }
  void setCurrentLoctaion(bool current) { current_loctaion_ = current; }
  // True when the located city was found in the cache.
  bool locationSuccess() const { return location_success_; }
  void setLocationSuccess(bool success) { location_success_ = success; }
  const std::shared_ptr<Locales>& city() const { return city_; }
  void setCity(std::shared_ptr<Locales> city) { city_ = std::move(city); }

 private:
  VLProfileCityEntity() = default;

  bool current_loctaion_ = false;
  bool location_success_ = false;
  std::shared_ptr<Locales> city_;
};
