/*
 * Items are built only through create(), because the constructor is protected.
 */
#include "app/ui/VLTableViewCellItem.h"

std::shared_ptr<VLTableViewCellItem> VLTableViewCellItem::create() {
  return std::shared_ptr<VLTableViewCellItem>(new VLTableViewCellItem());
}
