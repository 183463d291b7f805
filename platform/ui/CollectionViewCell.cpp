/*
 * Makes cells, builds the content view on first request, clears selection and highlight for reuse,
 * and hands a tap to the superview collection view when that view knows the cell's index path.
 */
#include "platform/ui/CollectionViewCell.h"

#include "platform/ui/CollectionView.h"

namespace platform::ui {

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(Rect frame) {
  return std::shared_ptr<CollectionViewCell>(new CollectionViewCell(frame));
}

CollectionViewCell::CollectionViewCell(Rect frame) : View(frame) {}

std::shared_ptr<View> CollectionViewCell::contentView() {
  if (!content_view_) {
    content_view_ = View::create({{}, frame().size});
    content_view_->setAutoresizingMask(AutoresizingMask::FlexibleWidth |
                                       AutoresizingMask::FlexibleHeight);
    // Index 0 keeps the content view beneath subviews added straight to the cell, and the flexible
    // mask keeps it filling the cell as the frame changes.
    insertSubview(content_view_, 0);
  }
  return content_view_;
}

void CollectionViewCell::prepareForReuse() {
  setHighlighted(false);
  setSelected(false);
}

bool CollectionViewCell::tap() {
  auto collection = std::dynamic_pointer_cast<CollectionView>(superview());
  auto path = collection ? collection->indexPathForCell(*this) : std::nullopt;
  return path ? collection->tapItem(*path) : View::tap();
}

}  // namespace platform::ui
