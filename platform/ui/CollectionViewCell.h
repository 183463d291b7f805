// CollectionViewCell: one item of a CollectionView. Its subviews go into contentView(), which
// fills the cell.
//
//   class PhotoCell final : public CollectionViewCell { ... };   // made by a registered factory
//   auto cell = collection->dequeueReusableCellWithReuseIdentifier("photo", path);
//   cell->contentView()->addSubview(picture);
//
// A cell taken back from the reuse pool keeps whatever it showed: prepareForReuse() clears only
// the selection and the highlight; subclasses clear their own state there. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {

template <class Cell>
class CellReuse;

class CollectionViewCell : public View {
 public:
  static std::shared_ptr<CollectionViewCell> create(Rect frame = {});

  // Empty for a cell that is never reused.
  const std::string& reuseIdentifier() const { return reuse_identifier_; }
  std::shared_ptr<View> contentView();

  bool isSelected() const { return selected_; }
  // The one place the selected state changes.
  virtual void setSelected(bool selected) { selected_ = selected; }
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

  // Called as the cell leaves the reuse pool. Clears the selection and the highlight.
  virtual void prepareForReuse();

  // Tapping a cell in a collection view selects its item (CollectionView::tapItem); elsewhere it
  // taps as a view.
  bool tap() override;

 protected:
  explicit CollectionViewCell(Rect frame = {});

 private:
  template <class Cell>
  friend class CellReuse;

  std::string reuse_identifier_;
  std::shared_ptr<View> content_view_;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace platform::ui
