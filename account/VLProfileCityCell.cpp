/*
 * Builds and fills the picker's city rows. cellWithTableView reuses a pooled cell of this type or
 * makes a default-style one, and setProfileCity keeps the row and shows its title.
 */
#include "account/VLProfileCityCell.h"

#include "platform/ui/Label.h"

using platform::ui::TableViewCellStyle;

std::shared_ptr<VLProfileCityCell> VLProfileCityCell::create(TableViewCellStyle style,
                                                             std::string reuseIdentifier) {
  return std::shared_ptr<VLProfileCityCell>(
      new VLProfileCityCell(style, std::move(reuseIdentifier)));
}

std::shared_ptr<VLProfileCityCell> VLProfileCityCell::cellWithTableView(
    platform::ui::TableView& table) {
  // A pooled cell of another type under this identifier fails the cast, so a new cell is made.
  auto cell = std::dynamic_pointer_cast<VLProfileCityCell>(
      table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  return cell ? cell : create(TableViewCellStyle::Default, kReuseIdentifier);
}

void VLProfileCityCell::setProfileCity(std::shared_ptr<VLProfileCityEntity> profileCity) {
  profile_city_ = std::move(profileCity);
  // A null row leaves an empty label.
  textLabel()->setText(profile_city_ ? profile_city_->title() : std::string());
}
