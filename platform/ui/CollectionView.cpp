/*
 * Turns the data source's counts into item frames through the flow layout, then keeps cells only
 * for the items that overlap the bounds. reloadData() asks the data source for counts and
 * supplementary views, a layout pass lays the items out again, and scrolling only re-tiles. tile()
 * hands the wanted paths to the CellReuse, which pools cells leaving view and asks makeCell() for
 * new ones. needs_reload_ holds back the first load until a layout pass or a query. The single
 * selected path outlives cell reuse because makeCell() applies it to every new cell.
 */
#include "platform/ui/CollectionView.h"

#include <utility>

namespace platform::ui {

namespace {

// Frames of no area are never in view.
bool overlaps(const Rect& frame, const Rect& visible) {
  // Strict comparisons: a frame that only touches an edge of the visible rectangle counts as out
  // of view.
  return !frame.isEmpty() && frame.minX() < visible.maxX() && frame.maxX() > visible.minX() &&
         frame.minY() < visible.maxY() && frame.maxY() > visible.minY();
}

}  // namespace

std::shared_ptr<CollectionView> CollectionView::create(
    Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout) {
  if (!layout) layout = CollectionViewFlowLayout::create();
  return std::shared_ptr<CollectionView>(new CollectionView(frame, std::move(layout)));
}

CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(std::move(layout)) {}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
  if (!layout) return;
  layout_ = std::move(layout);
  setNeedsLayout();
  // Before the first load there are no counts to lay out; the pending reload will use the new
  // layout.
  if (!needs_reload_) {
    frames_ = layout_->layout(*this, item_counts_);
    tile();
  }
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
  data_source_ = std::move(dataSource);
  needs_reload_ = true;
  setNeedsLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  // Hands the scroll view the same object, locked from the weak pointer; an expired delegate
  // passes null.
  ScrollView::setDelegate(std::shared_ptr<ScrollViewDelegate>(delegate_.lock()));
  setNeedsLayout();
}

// ---- Cells

void CollectionView::registerCellFactory(std::string identifier, CellFactory factory) {
  cells_.registerFactory(std::move(identifier), std::move(factory));
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const IndexPath& path) {
  auto cell = cells_.dequeue(identifier);
  // A path outside the laid-out items still gets its cell, with the frame left as it came.
  if (cell && isValid(path)) cell->setFrame(itemFrame(path));
  return cell;
}

// ---- Loading

void CollectionView::reloadData() {
  auto self = shared_from_this();  // the data source may let go of the view meanwhile
  // Cleared before any data source call, so a data source that queries the view does not start the
  // reload again.
  needs_reload_ = false;
  selected_.reset();
  // Pools every cell before the data source is asked, so its cellForItemAtIndexPath can dequeue
  // them in tile().
  cells_.recycleAll();
  dropSupplementaryViews();
  item_counts_.clear();
  auto source = dataSource();
  if (source) {
    std::int64_t sections = source->numberOfSectionsInCollectionView(*this);
    for (std::int64_t section = 0; section < sections; ++section) {
      item_counts_.push_back(
          std::max<std::int64_t>(0, source->numberOfItemsInSection(*this, section)));
    }
  }
  // Runs even without a data source, giving a layout of no sections.
  frames_ = layout_->layout(*this, item_counts_);
  if (source) askSupplementaryViews(*source);
  tile();
}

void CollectionView::reloadIfNeeded() {
  if (needs_reload_) reloadData();
}

void CollectionView::askSupplementaryViews(CollectionViewDataSource& source) {
  auto ask = [&](const std::vector<Rect>& frames, const char* kind, std::size_t section) {
    // A section the layout gives no header or footer is not asked; the null still goes in, so
    // headers_[s] and footers_[s] line up with section s.
    if (frames[section].isEmpty()) return std::shared_ptr<View>();
    return source.viewForSupplementaryElementOfKind(
        *this, kind, IndexPath::forItem(0, static_cast<std::int64_t>(section)));
  };
  for (std::size_t section = 0; section < item_counts_.size(); ++section) {
    headers_.push_back(ask(frames_.headers, kCollectionElementKindSectionHeader, section));
    footers_.push_back(ask(frames_.footers, kCollectionElementKindSectionFooter, section));
  }
}

void CollectionView::dropSupplementaryViews() {
  for (const auto* views : {&headers_, &footers_}) {
    for (const auto& view : *views) {
      // Removes only views still in this view, so a header the data source placed elsewhere stays
      // there.
      if (view && view->superview().get() == this) view->removeFromSuperview();
    }
  }
  headers_.clear();
  footers_.clear();
}

// ---- Laying out what is in view

void CollectionView::layoutSubviews() {
  if (needs_reload_) {
    reloadData();
    // The reload lays out and tiles itself, so returning avoids doing both twice.
    return;
  }
  frames_ = layout_->layout(*this, item_counts_);
  tile();
}

void CollectionView::didChangeContentOffset() {
  if (!needs_reload_) tile();
}

void CollectionView::tile() {
  // Keeps the view alive through the data source and delegate calls below.
  auto self = shared_from_this();
  setContentSize(frames_.contentSize);
  Rect visible = bounds();
  std::vector<IndexPath> wanted;
  for (std::size_t s = 0; s < frames_.items.size(); ++s) {
    for (std::size_t i = 0; i < frames_.items[s].size(); ++i) {
      if (overlaps(frames_.items[s][i], visible)) {
        wanted.push_back(
            IndexPath::forItem(static_cast<std::int64_t>(i), static_cast<std::int64_t>(s)));
      }
    }
  }
  auto shown = cells_.retile(wanted, [this](const IndexPath& path) { return makeCell(path); });
  // Reframes every visible cell, not just new ones, since a new layout may have moved the kept
  // cells.
  for (const auto& [path, cell] : cells_.visible()) cell->setFrame(itemFrame(path));
  for (std::size_t s = 0; s < headers_.size(); ++s) {
    placeInView(headers_[s], frames_.headers[s], overlaps(frames_.headers[s], visible));
    placeInView(footers_[s], frames_.footers[s], overlaps(frames_.footers[s], visible));
  }
  orderSubviews();
  // willDisplayCell goes only to cells added in this pass, after they are framed and ordered.
  if (auto listener = delegate()) {
    for (const IndexPath& path : shown) {
      // Looked up again, since a later path in the same pass may have taken this cell away.
      if (auto cell = cells_.visibleCell(path)) listener->willDisplayCell(*this, *cell, path);
    }
  }
}

std::shared_ptr<CollectionViewCell> CollectionView::makeCell(const IndexPath& path) {
  auto source = dataSource();
  auto cell = source ? source->cellForItemAtIndexPath(*this, path) : nullptr;
  if (!cell) return nullptr;
  cell->setFrame(itemFrame(path));
  addSubview(cell);
  // Applies the selection to the new cell, which may be a pooled cell still marked selected for
  // another item.
  bool selected = selected_ == path;
  if (cell->isSelected() != selected) cell->setSelected(selected);
  return cell;
}

// Keeps the subviews in reading order: each section's header, items and footer.
void CollectionView::orderSubviews() {
  auto toFront = [this](const std::shared_ptr<View>& view) {
    if (view && view->superview().get() == this) bringSubviewToFront(view);
  };
  auto cell = cells_.visible().begin();
  auto end = cells_.visible().end();
  for (std::size_t s = 0; s < headers_.size(); ++s) {
    toFront(headers_[s]);
    // Walks the cell map once, taking the cells of section s between its header and its footer.
    for (; cell != end && cell->first.section == static_cast<std::int64_t>(s); ++cell) {
      toFront(cell->second);
    }
    toFront(footers_[s]);
  }
}

// ---- What is loaded

bool CollectionView::isValid(const IndexPath& path) const {
  // Bounds come from the laid-out frames, not from item_counts_, so a path is valid only once the
  // layout has run.
  return path.section >= 0 && path.section < static_cast<std::int64_t>(frames_.items.size()) &&
         path.row >= 0 &&
         path.row < static_cast<std::int64_t>(
                        frames_.items[static_cast<std::size_t>(path.section)].size());
}

Rect CollectionView::itemFrame(const IndexPath& path) const {
  if (!isValid(path)) return {};
  return frames_.items[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)];
}

std::int64_t CollectionView::numberOfSections() {
  // Queries load a pending reload first, so they answer with the data source's counts.
  reloadIfNeeded();
  return static_cast<std::int64_t>(item_counts_.size());
}

std::int64_t CollectionView::numberOfItemsInSection(std::int64_t section) {
  reloadIfNeeded();
  if (section < 0 || section >= static_cast<std::int64_t>(item_counts_.size())) return 0;
  return item_counts_[static_cast<std::size_t>(section)];
}

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& path) {
  reloadIfNeeded();
  return itemFrame(path);
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(
    const IndexPath& path) const {
  return cells_.visibleCell(path);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
  return cells_.visibleCells();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
  return cells_.visiblePaths();
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
  return cells_.indexPathOf(&cell);
}

// ---- Selection

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
  if (!selected_) return {};
  return {*selected_};
}

void CollectionView::selectItemAtIndexPath(const IndexPath& path, bool animated) {
  reloadIfNeeded();
  if (!isValid(path)) return;
  // One selection at a time: a different selected item is deselected first.
  if (selected_ && *selected_ != path) deselectItemAtIndexPath(*selected_, animated);
  selected_ = path;
  if (auto cell = cells_.visibleCell(path)) cell->setSelected(true);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& path, bool) {
  // Does nothing unless path is the selected one; the comparison is false when nothing is
  // selected.
  if (selected_ != path) return;
  selected_.reset();
  if (auto cell = cells_.visibleCell(path)) cell->setSelected(false);
}

bool CollectionView::tapItem(const IndexPath& path) {
  auto self = shared_from_this();
  reloadIfNeeded();
  auto cell = cells_.visibleCell(path);
  // Only an item in view can be tapped; a cell that takes no touches or a view without selection
  // returns false before the delegate is asked.
  if (!cell || !cell->acceptsTouches() || !allows_selection_) return false;
  auto listener = delegate();
  if (listener && !listener->shouldSelectItemAtIndexPath(*this, path)) return false;
  if (selected_ && *selected_ != path) {
    IndexPath previous = *selected_;
    deselectItemAtIndexPath(previous, false);
    // The delegate hears of the deselection before the new item is selected.
    if (listener) listener->didDeselectItemAtIndexPath(*this, previous);
  }
  selectItemAtIndexPath(path, false);
  if (listener) listener->didSelectItemAtIndexPath(*this, path);
  return true;
}

}  // namespace platform::ui
