#include "app/ui/VLTableViewCellSection.h"

#include "app/ui/CRBoostString.h"

std::shared_ptr<VLTableViewCellSection> VLTableViewCellSection::create() {
  return std::shared_ptr<VLTableViewCellSection>(new VLTableViewCellSection());
}

bool VLTableViewCellSection::isClassOf(const VLTableViewCellSection& section) const {
  // Every section is a plain section; a class of its own without the helper knows only itself.
  return typeid(*this) == typeid(VLTableViewCellSection) || typeid(section) == typeid(*this);
}

bool VLTableViewCellSection::isEqual(const platform::Object* other) const {
  if (other == this) return true;
  const auto* section = dynamic_cast<const VLTableViewCellSection*>(other);
  if (section == nullptr || !section->isClassOf(*this) || !title_ || !section->title_) {
    return false;
  }
  return CRBoost::string::equalIgnoringCase(*title_, *section->title_);
}
