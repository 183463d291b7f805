#include "app/ui/VLTableViewCellSection.h"

#include <typeinfo>

#include "app/ui/CRBoostString.h"

std::shared_ptr<VLTableViewCellSection> VLTableViewCellSection::create() {
  return std::shared_ptr<VLTableViewCellSection>(new VLTableViewCellSection());
}

bool VLTableViewCellSection::isEqual(const platform::Object* other) const {
  if (other == this) return true;
  const auto* section = dynamic_cast<const VLTableViewCellSection*>(other);
  if (section == nullptr) return false;
  // This one must be of the other's class: the same class, or a subclass of a plain section
  // (sections derive at most one level deep).
  const bool ofOthersClass =
      typeid(*section) == typeid(VLTableViewCellSection) || typeid(*section) == typeid(*this);
  if (!ofOthersClass || !title_ || !section->title_) return false;
  return CRBoost::string::equalIgnoringCase(*title_, *section->title_);
}
