// VLProfileCityLocationCell: the city picker's row of the device's position. It shows one button
// titled with the located city (or where locating stands); a tap on the button posts
// "kNotificationCityPickerDidClick", which the picker answers. The row itself does nothing.
//
//   auto cell = VLProfileCityLocationCell::cellWithTableView(*table);
//   cell->setProfileCity(locationRow);   // a new button with the row's title
//
// The button is at least a third of the content width less 20 points wide, and wider when its
// title needs it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "account/VLProfileCityEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class VLProfileCityLocationCell final : public platform::ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLProfileCityLocationCell";
  static constexpr double kTitleFontSize = 14;

  static std::shared_ptr<VLProfileCityLocationCell> create(platform::ui::TableViewCellStyle style,
                                                           std::string reuseIdentifier);
  static std::shared_ptr<VLProfileCityLocationCell> cellWithTableView(
      platform::ui::TableView& table);

  const std::shared_ptr<VLProfileCityEntity>& profileCity() const { return profile_city_; }
  // Replaces the button with a new one titled with the row's title.
  void setProfileCity(std::shared_ptr<VLProfileCityEntity> profileCity);
  std::shared_ptr<platform::ui::Button> currentLocationButton() const {
    return current_location_button_.lock();
  }

  // A white button with a thin grey border titled with the text.
  static std::shared_ptr<platform::ui::Button> buttonWithText(const std::string& text);
  void btnCurrentLocationOnClick();

 protected:
  void layoutSubviews() override;

 private:
  VLProfileCityLocationCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

  std::shared_ptr<VLProfileCityEntity> profile_city_;
  std::weak_ptr<platform::ui::Button> current_location_button_;
};
