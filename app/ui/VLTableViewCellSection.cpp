#include "app/ui/VLTableViewCellSection.h"

#include <algorithm>
#include <typeinfo>

namespace {

std::string lowercased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return text;
}

}  // namespace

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
  return lowercased(*title_) == lowercased(*section->title_);
}
