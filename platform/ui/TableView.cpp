/*
 * Lays out sections from the data source and delegate as cached section-relative positions, then
 * places only what overlaps the bounds. reloadData rebuilds that layout and tiles. tile sets the
 * content size, asks the cell cache for the rows in view, frames cells and section strips, orders
 * subviews and sends willDisplayCell. Setting a data source or delegate only marks the table.
 * layoutSubviews and the query methods reload on demand, and each offset change retiles. Every row
 * or section edit reloads the whole table, and inside beginUpdates/endUpdates the reload waits for
 * the outermost endUpdates.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Label.h"

namespace platform::ui {

namespace {

constexpr double kDefaultRowHeight = 44;
constexpr double kTitleMargin = 15;
constexpr Color kTitleBackground = Color::withWhite(0.97, 1);

// A header or footer that shows a title: a strip with a label inset from its edges.
std::shared_ptr<View> titleView(const std::string& title) {
  // The strip is built 320 by 22 with a label inset 15 on each side. tile later gives it the
  // table's width and the section's height, and the label's flexible mask lets it follow.
  constexpr Rect kStrip{0, 0, 320, 22};
  auto strip = View::create(kStrip);
  strip->setBackgroundColor(kTitleBackground);
  auto label = Label::create(kStrip.insetBy(kTitleMargin, 0));
  label->setText(title);
  label->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
  strip->addSubview(label);
  return strip;
}

// Rows and strips of no height are never in view.
bool overlapsVertically(const Rect& frame, const Rect& visible) {
  // Example: a row spanning 100..144 against visible 0..100 is out, since 100 < 100 fails; a row
  // spanning 99..143 is in.
  return frame.height() > 0 && frame.minY() < visible.maxY() && frame.maxY() > visible.minY();
}

// A height the delegate left to the table: `fallback` when there is something to show.
double resolved(double asked, bool shows_something, double fallback) {
  // A negative asked height defers to the table. Example: asked -1 with a strip to show and a
  // section header height of 22 gives 22; asked -1 with no strip gives 0; a negative fallback
  // gives 0.
  if (asked >= 0) return asked;
  return shows_something ? std::max(0.0, fallback) : 0;
}

}  // namespace

std::shared_ptr<TableView> TableView::create(Rect frame, TableViewStyle style) {
  return std::shared_ptr<TableView>(new TableView(frame, style));
}

TableView::TableView(Rect frame, TableViewStyle style) : ScrollView(frame), style_(style) {}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  data_source_ = std::move(dataSource);
  // This only marks the table; the next layout or query rebuilds it. Setting both a data source
  // and a delegate therefore costs a single reload.
  needs_reload_ = true;
  setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  auto listener = delegate_.lock();
  // The same object also becomes ScrollView's delegate, so scroll callbacks reach it, and
  // ScrollView keeps it weakly. A delegate that is already gone clears the scroll delegate too.
  ScrollView::setDelegate(std::shared_ptr<ScrollViewDelegate>(listener));
  needs_reload_ = true;
  setNeedsLayout();
}

void TableView::setEditing(bool editing, bool) {
  editing_ = editing;
}

// ---- Decoration

void TableView::replaceSubview(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
  // The old view is removed only while it is still a subview here. The caller adds the new one.
  if (slot == view) return;
  if (slot && slot->superview().get() == this) slot->removeFromSuperview();
  slot = std::move(view);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  replaceSubview(table_header_view_, std::move(view));
  // While a reload is pending, tiling waits for it, because sections_ may not match the data
  // source yet.
  if (table_header_view_) addSubview(table_header_view_);
  if (!needs_reload_) tile();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  replaceSubview(table_footer_view_, std::move(view));
  if (table_footer_view_) addSubview(table_footer_view_);
  if (!needs_reload_) tile();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
  replaceSubview(background_view_, std::move(view));
  if (!background_view_) return;
  // Index 0 puts the background behind everything. orderSubviews only brings table parts forward,
  // so the background stays at the back.
  insertSubview(background_view_, 0);
  background_view_->setFrame(bounds());
}

// ---- Cells

void TableView::registerCellFactory(std::string identifier, CellFactory factory) {
  cells_.registerFactory(std::move(identifier), std::move(factory));
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier) {
  return cells_.dequeue(identifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier, const IndexPath& path) {
  auto cell = cells_.dequeue(identifier);
  // The cell takes the row's frame at once when the path is in the loaded layout; otherwise its
  // frame is left as it is.
  if (cell && isValid(path)) cell->setFrame(rowRect(path));
  return cell;
}

// ---- Loading

void TableView::reloadData() {
  auto self = shared_from_this();  // the data source may let go of the table meanwhile
  // The flag is cleared before rebuilding, so a data source that calls numberOfSections or similar
  // queries during the rebuild does not start a nested reload.
  needs_reload_ = false;
  // Each reload drops the selection. recycleAll runs before the rebuild, so tile makes every row
  // in view anew through makeCell.
  selected_.reset();
  cells_.recycleAll();
  rebuildLayout();
  tile();
}

void TableView::reloadIfNeeded() {
  if (needs_reload_) reloadData();
}

void TableView::reloadWhenUpdatesEnd() {
  // Outside an update block the reload is immediate. Inside one, endUpdates reloads when the depth
  // returns to zero.
  if (update_depth_ == 0) reloadData();
}

// The index paths and the animation are ignored: any edit reloads everything.
void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>&, TableViewRowAnimation) {
  reloadWhenUpdatesEnd();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>&, TableViewRowAnimation) {
  reloadWhenUpdatesEnd();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>&, TableViewRowAnimation) {
  reloadWhenUpdatesEnd();
}

void TableView::reloadSections(const std::vector<std::int64_t>&, TableViewRowAnimation) {
  reloadWhenUpdatesEnd();
}

void TableView::beginUpdates() {
  ++update_depth_;
}

void TableView::endUpdates() {
  // An endUpdates without a matching beginUpdates does nothing, so the depth never goes below
  // zero.
  if (update_depth_ == 0) return;
  --update_depth_;
  reloadWhenUpdatesEnd();
}

void TableView::dropSectionViews() {
  for (const auto& section : sections_) {
    // Header and footer strips, whether from titleView or from the delegate, are removed only
    // while they are still subviews here.
    for (const auto& view : {section.header_view, section.footer_view}) {
      if (view && view->superview().get() == this) view->removeFromSuperview();
    }
  }
  sections_.clear();
}

void TableView::rebuildLayout() {
  dropSectionViews();
  section_index_titles_.clear();
  auto source = dataSource();
  if (!source) return;
  std::int64_t count = source->numberOfSectionsInTableView(*this);
  // Positions here exclude the table header; contentTop() is added whenever frames are made. Each
  // section starts where the previous section's footer ends.
  double top = 0;
  for (std::int64_t section = 0; section < count; ++section) {
    sections_.push_back(layoutSection(*source, section, top));
    const SectionLayout& laid = sections_.back();
    top = laid.footerTop() + laid.footer_height;
  }
  // Index titles are asked once per reload, after every section has been laid out.
  section_index_titles_ = source->sectionIndexTitlesForTableView(*this);
}

TableView::SectionLayout TableView::layoutSection(TableViewDataSource& source, std::int64_t section,
                                                  double top) {
  auto listener = delegate();
  SectionLayout laid;
  laid.top = top;
  laid.header_title = source.titleForHeaderInSection(*this, section);
  std::string footer_title = source.titleForFooterInSection(*this, section);
  // A delegate view wins over a title. A title makes a titleView strip only when no view is given,
  // and an empty title means no strip.
  laid.header_view = listener ? listener->viewForHeaderInSection(*this, section) : nullptr;
  if (!laid.header_view && !laid.header_title.empty())
    laid.header_view = titleView(laid.header_title);
  laid.footer_view = listener ? listener->viewForFooterInSection(*this, section) : nullptr;
  if (!laid.footer_view && !footer_title.empty()) laid.footer_view = titleView(footer_title);
  laid.header_height = resolved(
      listener ? listener->heightForHeaderInSection(*this, section) : kTableViewAutomaticDimension,
      laid.header_view != nullptr, section_header_height_);
  laid.footer_height = resolved(
      listener ? listener->heightForFooterInSection(*this, section) : kTableViewAutomaticDimension,
      laid.footer_view != nullptr, section_footer_height_);
  // A negative row count is treated as zero rows.
  std::int64_t rows = std::max<std::int64_t>(0, source.numberOfRowsInSection(*this, section));
  double row_top = laid.rowsTop();
  for (std::int64_t row = 0; row < rows; ++row) {
    double height = rowHeightAt(IndexPath::forRow(row, section));
    // row_tops and row_heights grow in step. Their size is the row count that isValid,
    // numberOfRowsInSection and rowsWithin rely on.
    laid.row_tops.push_back(row_top);
    laid.row_heights.push_back(height);
    row_top += height;
  }
  return laid;
}

double TableView::rowHeightAt(const IndexPath& path) {
  auto listener = delegate();
  double asked =
      listener ? listener->heightForRowAtIndexPath(*this, path) : kTableViewAutomaticDimension;
  // The order is: the delegate's non-negative height, then a non-negative rowHeight, then a
  // positive estimated height, then 44. Example: delegate -1, rowHeight -1 and estimate 0 give 44.
  if (asked >= 0) return asked;
  if (row_height_ >= 0) return row_height_;
  return estimated_row_height_ > 0 ? estimated_row_height_ : kDefaultRowHeight;
}

// ---- Laying out what is in view

void TableView::layoutSubviews() {
  // A pending reload needs no separate tile, since reloadData ends with one.
  if (needs_reload_) {
    reloadData();
  } else {
    tile();
  }
}

void TableView::didChangeContentOffset() {
  // Skipped while a reload is pending, because the cached sections may be stale.
  if (!needs_reload_) tile();
}

double TableView::contentTop() const {
  // The table header's current height offsets every section. tile then sets the header's frame to
  // this height at the top.
  return table_header_view_ ? table_header_view_->frame().height() : 0;
}

double TableView::sectionsBottom() const {
  if (sections_.empty()) return contentTop();
  const SectionLayout& last = sections_.back();
  return contentTop() + last.footerTop() + last.footer_height;
}

void TableView::tile() {
  // Keeps the table alive through cellForRowAtIndexPath and willDisplayCell, which may let go of
  // it.
  auto self = shared_from_this();
  double width = frame().width();
  double footer_height = table_footer_view_ ? table_footer_view_->frame().height() : 0;
  // Content height is the table header, plus the sections, plus the table footer. Example: a
  // header of 50, sections ending at 300 and a footer of 40 give 390.
  setContentSize({width, sectionsBottom() + footer_height});
  Rect visible = bounds();
  // retile gets the paths now in view and calls makeCell for the ones it must fill. The paths it
  // returns are the ones the delegate hears about in willDisplayCell below.
  auto shown =
      cells_.retile(rowsWithin(visible), [this](const IndexPath& path) { return makeCell(path); });
  // Every visible cell is reframed, not only new ones, so kept cells follow changes in width or
  // layout.
  for (const auto& [path, cell] : cells_.visible()) cell->setFrame(rowRect(path));
  double top = contentTop();
  // Section strips are added or taken out on each tile by the same overlap test used for rows.
  const auto place = [this, &visible](const std::shared_ptr<View>& view, const Rect& frame) {
    placeInView(view, frame, overlapsVertically(frame, visible));
  };
  for (const SectionLayout& section : sections_) {
    place(section.header_view, {0, top + section.top, width, section.header_height});
    place(section.footer_view, {0, top + section.footerTop(), width, section.footer_height});
  }
  // The table header and footer stay subviews whatever is in view; only their frames change here.
  if (table_header_view_) table_header_view_->setFrame({0, 0, width, contentTop()});
  if (table_footer_view_) table_footer_view_->setFrame({0, sectionsBottom(), width, footer_height});
  // The background takes the visible bounds, so it stays in place on screen while the content
  // scrolls.
  if (background_view_) background_view_->setFrame(visible);
  orderSubviews();
  // willDisplayCell comes last, after frames and order are final. A path the cache no longer shows
  // is skipped.
  if (auto listener = delegate()) {
    for (const IndexPath& path : shown) {
      if (auto cell = cells_.visibleCell(path)) listener->willDisplayCell(*this, *cell, path);
    }
  }
}

std::vector<IndexPath> TableView::rowsWithin(const Rect& visible) const {
  std::vector<IndexPath> rows;
  double top = contentTop();
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const SectionLayout& section = sections_[s];
    for (std::size_t r = 0; r < section.row_tops.size(); ++r) {
      // overlapsVertically reads only the y range and height, so the width here has no effect.
      Rect frame{0, top + section.row_tops[r], 1, section.row_heights[r]};
      // Paths come out in section order, then row order.
      if (overlapsVertically(frame, visible)) {
        rows.push_back(
            IndexPath::forRow(static_cast<std::int64_t>(r), static_cast<std::int64_t>(s)));
      }
    }
  }
  return rows;
}

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& path) {
  auto source = dataSource();
  auto cell = source ? source->cellForRowAtIndexPath(*this, path) : nullptr;
  // A data source that returns no cell, or no data source at all, leaves the row empty.
  if (!cell) return nullptr;
  cell->setFrame(rowRect(path));
  addSubview(cell);
  // The cell's selection is set to match selected_ without animation, so a reused cell does not
  // keep an old selected state.
  bool selected = selected_ == path;
  if (cell->isSelected() != selected) cell->setSelected(selected, false);
  return cell;
}

// Keeps the subviews in reading order, for the device and for hit tests: the table header, each
// section's header, rows and footer, then the table footer; anything else stays behind.
void TableView::orderSubviews() {
  auto toFront = [this](const std::shared_ptr<View>& view) {
    if (view && view->superview().get() == this) bringSubviewToFront(view);
  };
  toFront(table_header_view_);
  // One iterator walks the visible cells once, section by section, placing each section's cells
  // between its header and its footer. This relies on visible() iterating in ascending section
  // order.
  auto cell = cells_.visible().begin();
  auto end = cells_.visible().end();
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    toFront(sections_[s].header_view);
    for (; cell != end && cell->first.section == static_cast<std::int64_t>(s); ++cell) {
      toFront(cell->second);
    }
    toFront(sections_[s].footer_view);
  }
  toFront(table_footer_view_);
}

// ---- What is loaded

bool TableView::isValid(const IndexPath& path) const {
  // Checks only the loaded layout and never reloads, so callers that need fresh data call
  // reloadIfNeeded first.
  return path.section >= 0 && path.section < static_cast<std::int64_t>(sections_.size()) &&
         path.row >= 0 &&
         path.row < static_cast<std::int64_t>(
                        sections_[static_cast<std::size_t>(path.section)].row_tops.size());
}

Rect TableView::rowRect(const IndexPath& path) const {
  if (!isValid(path)) return {};
  const SectionLayout& section = sections_[static_cast<std::size_t>(path.section)];
  auto row = static_cast<std::size_t>(path.row);
  // Example: with a table header of 50 and a row_top of 22, the row's y is 72, and the row spans
  // the full table width.
  return {0, contentTop() + section.row_tops[row], frame().width(), section.row_heights[row]};
}

std::int64_t TableView::numberOfSections() {
  reloadIfNeeded();
  return static_cast<std::int64_t>(sections_.size());
}

std::int64_t TableView::numberOfRowsInSection(std::int64_t section) {
  reloadIfNeeded();
  if (section < 0 || section >= static_cast<std::int64_t>(sections_.size())) return 0;
  return static_cast<std::int64_t>(sections_[static_cast<std::size_t>(section)].row_tops.size());
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& path) {
  reloadIfNeeded();
  return rowRect(path);
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& path) const {
  // Returns only cells currently in view: an off-screen row gives null, and no reload happens
  // here.
  return cells_.visibleCell(path);
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  return cells_.visibleCells();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
  return cells_.visiblePaths();
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  return cells_.indexPathOf(&cell);
}

std::vector<std::string> TableView::sectionHeaderTitles() {
  reloadIfNeeded();
  std::vector<std::string> titles;
  for (const auto& section : sections_) titles.push_back(section.header_title);
  return titles;
}

std::vector<std::string> TableView::sectionIndexTitles() {
  reloadIfNeeded();
  return section_index_titles_;
}

// ---- Selection and scrolling

void TableView::selectRowAtIndexPath(const IndexPath& path, bool animated,
                                     TableViewScrollPosition position) {
  reloadIfNeeded();
  if (!isValid(path)) return;
  // Only one row is ever selected. A different previous row is deselected first, without any
  // delegate callback.
  if (selected_ && *selected_ != path) deselectRowAtIndexPath(*selected_, animated);
  selected_ = path;
  // For a row out of view, only the path is recorded; makeCell marks its cell when the row comes
  // into view.
  if (auto cell = cells_.visibleCell(path)) cell->setSelected(true, animated);
  if (position != TableViewScrollPosition::None) scrollToRect(rowRect(path), position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& path, bool animated) {
  if (selected_ != path) return;
  selected_.reset();
  if (auto cell = cells_.visibleCell(path)) cell->setSelected(false, animated);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position,
                                       bool animated) {
  reloadIfNeeded();
  if (isValid(path)) scrollToRect(rowRect(path), position, animated);
}

void TableView::scrollToRect(const Rect& rect, TableViewScrollPosition position, bool animated) {
  Rect view = bounds();
  // y starts at the current top, so None leaves the offset alone when the rect is already fully in
  // view.
  double y = view.minY();
  switch (position) {
    case TableViewScrollPosition::Top:
      y = rect.minY();
      break;
    case TableViewScrollPosition::Middle:
      // Example: a row spanning 200..244 in a view 504 high gives y = 222 - 252 = -30, which
      // clamped raises to minus the top inset.
      y = rect.midY() - view.height() / 2;
      break;
    case TableViewScrollPosition::Bottom:
      y = rect.maxY() - view.height();
      break;
    case TableViewScrollPosition::None:
      // None scrolls the least: up to the row's top if the row is above the view, or down until
      // its bottom meets the view's bottom if it is below.
      if (rect.minY() < view.minY()) {
        y = rect.minY();
      } else if (rect.maxY() > view.maxY()) {
        y = rect.maxY() - view.height();
      }
      break;
  }
  // x is kept, and y is clamped into the scrollable range before the offset is set.
  setContentOffset(clamped({contentOffset().x, y}), animated);
}

// ---- Drivers

bool TableView::tapRow(const IndexPath& path) {
  auto self = shared_from_this();
  reloadIfNeeded();
  auto cell = cells_.visibleCell(path);
  // A tap does nothing for a row out of view, a cell that refuses touches, or a table that does
  // not allow selection.
  if (!cell || !cell->acceptsTouches() || !allows_selection_) return false;
  auto listener = delegate();
  if (listener && !listener->shouldHighlightRowAtIndexPath(*this, path)) return false;
  // The delegate may redirect the tap to another path or cancel it by returning none. Without a
  // delegate, the tapped path is selected.
  auto target = listener ? listener->willSelectRowAtIndexPath(*this, path) : path;
  if (!target || !isValid(*target)) return false;
  // Unlike selectRowAtIndexPath, a tap tells the delegate: didDeselect for the replaced row first,
  // then didSelect.
  if (selected_ && *selected_ != *target) {
    IndexPath previous = *selected_;
    deselectRowAtIndexPath(previous, false);
    if (listener) listener->didDeselectRowAtIndexPath(*this, previous);
  }
  selectRowAtIndexPath(*target, false, TableViewScrollPosition::None);
  if (listener) listener->didSelectRowAtIndexPath(*this, *target);
  return true;
}

bool TableView::swipeToDeleteRow(const IndexPath& path) {
  auto self = shared_from_this();
  reloadIfNeeded();
  auto cell = cells_.visibleCell(path);
  auto source = dataSource();
  if (!cell || !cell->acceptsTouches() || !source || !source->canEditRowAtIndexPath(*this, path)) {
    return false;
  }
  // The table changes nothing here itself; its rows change only through whatever the data source
  // calls in response.
  source->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, path);
  return true;
}

bool TableView::tapSectionIndexTitle(std::int64_t index) {
  auto self = shared_from_this();
  reloadIfNeeded();
  auto source = dataSource();
  if (!source || !acceptsTouches() || index < 0 ||
      index >= static_cast<std::int64_t>(section_index_titles_.size())) {
    return false;
  }
  // The data source maps the title and its index to a section, and a section outside the loaded
  // ones fails.
  std::int64_t section = source->sectionForSectionIndexTitle(
      *this, section_index_titles_[static_cast<std::size_t>(index)], index);
  if (section < 0 || section >= static_cast<std::int64_t>(sections_.size())) return false;
  double top = contentTop() + sections_[static_cast<std::size_t>(section)].top;
  // A zero-height rect at the section's top, scrolled to Top, sets y to that top, which is then
  // clamped.
  scrollToRect({0, top, frame().width(), 0}, TableViewScrollPosition::Top, false);
  return true;
}

}  // namespace platform::ui
