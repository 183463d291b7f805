// CollectionViewFlowLayout: lays the items of a CollectionView out in lines, as text flows: each
// line takes as many items as fit across, spaced at least minimumInteritemSpacing apart, and
// lines follow each other minimumLineSpacing apart. Each section starts a new line, after its
// header and its top inset. The collection view's delegate, when it is a
// CollectionViewDelegateFlowLayout, may size each item and space each section.
//
//   auto grid = CollectionViewFlowLayout::create();
//   grid->setItemSize({140, 140});
//   grid->setSectionInset({10, 10, 10, 10});
//   auto photos = CollectionView::create({0, 0, 320, 310}, grid);
//
// Vertical lines run across the width and stack downwards; horizontal ones run down the height
// and stack to the right. A line that does not end the section spreads its items over the whole
// line; the last line keeps the minimum spacing. Items are centred across their line.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class CollectionView;

enum class CollectionViewScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout {
 public:
  static std::shared_ptr<CollectionViewFlowLayout> create();
  virtual ~CollectionViewFlowLayout() = default;
  CollectionViewFlowLayout(const CollectionViewFlowLayout&) = delete;
  CollectionViewFlowLayout& operator=(const CollectionViewFlowLayout&) = delete;

  Size itemSize() const { return item_size_; }
  void setItemSize(Size size) { item_size_ = size; }
  double minimumLineSpacing() const { return minimum_line_spacing_; }
  void setMinimumLineSpacing(double spacing) { minimum_line_spacing_ = spacing; }
  double minimumInteritemSpacing() const { return minimum_interitem_spacing_; }
  void setMinimumInteritemSpacing(double spacing) { minimum_interitem_spacing_ = spacing; }
  const EdgeInsets& sectionInset() const { return section_inset_; }
  void setSectionInset(const EdgeInsets& inset) { section_inset_ = inset; }
  CollectionViewScrollDirection scrollDirection() const { return scroll_direction_; }
  void setScrollDirection(CollectionViewScrollDirection direction) {
    scroll_direction_ = direction;
  }
  // Only the height counts for vertical lines and only the width for horizontal ones; the
  // header (footer) spans the other way. {0, 0}: none.
  Size headerReferenceSize() const { return header_reference_size_; }
  void setHeaderReferenceSize(Size size) { header_reference_size_ = size; }
  Size footerReferenceSize() const { return footer_reference_size_; }
  void setFooterReferenceSize(Size size) { footer_reference_size_ = size; }

  // The frames of one pass, in the collection view's content coordinates.
  struct Frames {
    std::vector<std::vector<Rect>> items;  // per section, per item
    std::vector<Rect> headers;             // per section; empty rects for none
    std::vector<Rect> footers;
    Size contentSize;
  };
  // Lays out `items[s]` items in each section s of the collection view.
  Frames layout(CollectionView& view, const std::vector<std::int64_t>& items);

 protected:
  CollectionViewFlowLayout() = default;

 private:
  Size item_size_{50, 50};
  double minimum_line_spacing_ = 10;
  double minimum_interitem_spacing_ = 10;
  EdgeInsets section_inset_;
  CollectionViewScrollDirection scroll_direction_ = CollectionViewScrollDirection::Vertical;
  Size header_reference_size_;
  Size footer_reference_size_;
};

}  // namespace platform::ui
