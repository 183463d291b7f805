// VLProfileCityCell: a city row of the city picker: the city's name in the text label.
//
//   auto cell = VLProfileCityCell::cellWithTableView(*table);   // reused, or made
//   cell->setProfileCity(row);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "account/VLProfileCityEntity.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class VLProfileCityCell final : public platform::ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLProfileCityCell";

  static std::shared_ptr<VLProfileCityCell> create(platform::ui::TableViewCellStyle style,
                                                   std::string reuseIdentifier);
  // A cell of the table's reuse pool, else a new one of the default style.
  static std::shared_ptr<VLProfileCityCell> cellWithTableView(platform::ui::TableView& table);

  const std::shared_ptr<VLProfileCityEntity>& profileCity() const { return profile_city_; }
  void setProfileCity(std::shared_ptr<VLProfileCityEntity> profileCity);

 private:
  using TableViewCell::TableViewCell;

  std::shared_ptr<VLProfileCityEntity> profile_city_;
};
