// VLProfileCitySection: one section of the city picker: its index letter (key), its title and
// its rows (VLProfileCityEntity). The location section's key is "#".
//
//   auto section = VLProfileCitySection::create("S");   // key and title "S"
//   section->items().push_back(row);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/ui/VLTableViewCellSection.h"

class VLProfileCitySection final : public VLTableViewCellSectionOf<VLProfileCitySection> {
 public:
  // A section whose key and title are `key`.
  static std::shared_ptr<VLProfileCitySection> create(std::string key);

  const std::string& key() const { return key_; }
  void setKey(std::string key) { key_ = std::move(key); }

 private:
  VLProfileCitySection() = default;

  std::string key_;
};
