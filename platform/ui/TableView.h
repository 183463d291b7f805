// TableView: a vertical list of rows in sections, on a ScrollView. The data source says how many
// rows there are and makes their cells; the delegate sizes them and hears of selections.
//
//   auto table = TableView::create({0, 64, 320, 504});
//   table->registerCellFactory("cell0", [] { return MyWalletCell::create(); });
//   table->setDataSource(screen);                    // held weakly
//   table->setDelegate(screen);                      // also its ScrollViewDelegate
//   table->reloadData();                             // or at the next layout pass
//   table->tapRow(IndexPath::forRow(0, 0));          // as a finger would
//
// Only the rows within the bounds (the content offset and the frame's size) have cells; the
// content size is the height of everything. A cell that scrolls out of view, or that a reload
// replaces, leaves the table for the reuse pool of its identifier. A table that was never loaded
// loads at its first layout pass or when first asked about its rows. Each section's header and
// footer views (the delegate's, or a label for a title) are asked for at every reload.
// Animations are not modelled: row insertions, deletions and reloads reload the table, at
// endUpdates() when inside beginUpdates(). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CellReuse.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

// A height that the table works out itself: the rowHeight (or the section header or footer
// height when the section has a title or a view, else 0).
inline constexpr double kTableViewAutomaticDimension = -1;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual std::int64_t numberOfSectionsInTableView(TableView&) { return 1; }
  virtual std::int64_t numberOfRowsInSection(TableView&, std::int64_t section) = 0;
  virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) = 0;
  // An empty title shows no header (footer).
  virtual std::string titleForHeaderInSection(TableView&, std::int64_t) { return {}; }
  virtual std::string titleForFooterInSection(TableView&, std::int64_t) { return {}; }
  // The index down the side; empty for none.
  virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView&) { return {}; }
  // The section that the index title at `index` leads to.
  virtual std::int64_t sectionForSectionIndexTitle(TableView&, const std::string&,
                                                   std::int64_t index) {
    return index;
  }
  virtual bool canEditRowAtIndexPath(TableView&, const IndexPath&) { return true; }
  virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, const IndexPath&) {}
};

class TableViewDelegate : public virtual ScrollViewDelegate {
 public:
  virtual double heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return kTableViewAutomaticDimension;
  }
  virtual double heightForHeaderInSection(TableView&, std::int64_t) {
    return kTableViewAutomaticDimension;
  }
  virtual double heightForFooterInSection(TableView&, std::int64_t) {
    return kTableViewAutomaticDimension;
  }
  virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, std::int64_t) { return nullptr; }
  virtual std::shared_ptr<View> viewForFooterInSection(TableView&, std::int64_t) { return nullptr; }
  virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
  // A row that cannot be highlighted cannot be tapped either.
  virtual bool shouldHighlightRowAtIndexPath(TableView&, const IndexPath&) { return true; }
  // The row to select instead of the tapped one; none selects nothing.
  virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, const IndexPath& path) {
    return path;
  }
  virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) {}
  virtual void didDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
};

class TableView : public ScrollView {
 public:
  using CellFactory = CellReuse<TableViewCell>::Factory;

  static std::shared_ptr<TableView> create(Rect frame = {},
                                           TableViewStyle style = TableViewStyle::Plain);

  TableViewStyle style() const { return style_; }

  // ---- Data source and delegate, held weakly. A new data source reloads at the next layout.
  std::shared_ptr<TableViewDataSource> dataSource() const { return data_source_.lock(); }
  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

  // ---- Metrics, used from the next reload.
  double rowHeight() const { return row_height_; }
  void setRowHeight(double height) { row_height_ = height; }
  double sectionHeaderHeight() const { return section_header_height_; }
  void setSectionHeaderHeight(double height) { section_header_height_ = height; }
  double sectionFooterHeight() const { return section_footer_height_; }
  void setSectionFooterHeight(double height) { section_footer_height_ = height; }
  // Stands in for the row height when rowHeight is automatic.
  double estimatedRowHeight() const { return estimated_row_height_; }
  void setEstimatedRowHeight(double height) { estimated_row_height_ = height; }

  // ---- Decoration. The header view sits above the first section and the footer view below the
  // last, both as wide as the table and as high as their frames; the background view fills the
  // visible bounds behind the rows.
  const std::shared_ptr<View>& tableHeaderView() const { return table_header_view_; }
  void setTableHeaderView(std::shared_ptr<View> view);
  const std::shared_ptr<View>& tableFooterView() const { return table_footer_view_; }
  void setTableFooterView(std::shared_ptr<View> view);
  const std::shared_ptr<View>& backgroundView() const { return background_view_; }
  void setBackgroundView(std::shared_ptr<View> view);
  TableViewCellSeparatorStyle separatorStyle() const { return separator_style_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style) { separator_style_ = style; }
  const Color& separatorColor() const { return separator_color_; }
  void setSeparatorColor(const Color& color) { separator_color_ = color; }
  const EdgeInsets& separatorInset() const { return separator_inset_; }
  void setSeparatorInset(const EdgeInsets& inset) { separator_inset_ = inset; }
  const Color& sectionIndexColor() const { return section_index_color_; }
  void setSectionIndexColor(const Color& color) { section_index_color_ = color; }
  bool allowsSelection() const { return allows_selection_; }
  void setAllowsSelection(bool allows) { allows_selection_ = allows; }
  bool isEditing() const { return editing_; }
  void setEditing(bool editing, bool animated);

  // ---- Cells. A factory (a registered class, a prototype or nib of the layout loader) makes
  // cells of its identifier when the pool has none; an empty factory unregisters it.
  void registerCellFactory(std::string identifier, CellFactory factory);
  // Cells of the class, made as Cell::create(TableViewCellStyle::Default, identifier).
  template <class Cell>
  void registerClass(std::string identifier);
  // A pooled cell after its prepareForReuse(), else a new one from the registered factory, else
  // null.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  // The same, sized for the row; null only for an identifier nothing was registered for.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                   const IndexPath& path);

  // ---- Loading. reloadData() forgets the selection, pools every cell, asks the data source and
  // the delegate afresh and makes the cells in view.
  void reloadData();
  void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void reloadSections(const std::vector<std::int64_t>& sections, TableViewRowAnimation animation);
  void beginUpdates();
  // The outermost one reloads (heights included).
  void endUpdates();

  // ---- What is loaded.
  std::int64_t numberOfSections();
  std::int64_t numberOfRowsInSection(std::int64_t section);
  // In content coordinates; empty for a row that does not exist.
  Rect rectForRowAtIndexPath(const IndexPath& path);
  // Null for a row out of view.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& path) const;
  // In row order.
  std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleRows() const;
  // None for a cell out of view.
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  // Per section; empty for a section without a header title.
  std::vector<std::string> sectionHeaderTitles();
  std::vector<std::string> sectionIndexTitles();

  // ---- Selection and scrolling; none of these tells the delegate.
  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  // Deselects the row selected before; scrolls the row to the position unless it is None.
  void selectRowAtIndexPath(const IndexPath& path, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& path, bool animated);
  // None scrolls as little as makes the row fully visible. The offset stays within the content.
  void scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position,
                              bool animated);

  // ---- Drivers for tests and the device (scroll with ScrollView::drag()).
  // A finger on a row in view: shouldHighlight, willSelect, then the previous selection is
  // deselected (didDeselect), the row selected and didSelect told. False when nothing was
  // selected (the row is out of view or untouchable, selection is off, or the delegate refused).
  bool tapRow(const IndexPath& path);
  // A swipe on a row in view and its delete button: commitEditingStyle(Delete) when the data
  // source lets the row be edited. False when nothing was committed.
  bool swipeToDeleteRow(const IndexPath& path);
  // A touch on the side index: scrolls the section the data source names to the top.
  bool tapSectionIndexTitle(std::int64_t index);

 protected:
  TableView(Rect frame, TableViewStyle style);
  void layoutSubviews() override;
  void didChangeContentOffset() override;

 private:
  // Heights and row tops are relative to the bottom of the table header view.
  struct SectionLayout {
    double top = 0;
    double header_height = 0;
    std::vector<double> row_tops;
    std::vector<double> row_heights;
    double footer_height = 0;
    std::string header_title;
    std::shared_ptr<View> header_view;
    std::shared_ptr<View> footer_view;
    double rowsTop() const { return top + header_height; }
    double footerTop() const {
      return row_tops.empty() ? rowsTop() : row_tops.back() + row_heights.back();
    }
  };

  void reloadIfNeeded();
  void reloadWhenUpdatesEnd();
  void rebuildLayout();
  SectionLayout layoutSection(TableViewDataSource& source, std::int64_t section, double top);
  double rowHeightAt(const IndexPath& path);
  void tile();
  std::vector<IndexPath> rowsWithin(const Rect& visible) const;
  std::shared_ptr<TableViewCell> makeCell(const IndexPath& path);
  void orderSubviews();
  void dropSectionViews();
  void replaceSubview(std::shared_ptr<View>& slot, std::shared_ptr<View> view);
  void scrollToRect(const Rect& rect, TableViewScrollPosition position, bool animated);
  bool isValid(const IndexPath& path) const;
  double contentTop() const;
  double sectionsBottom() const;
  Rect rowRect(const IndexPath& path) const;

  TableViewStyle style_;
  std::weak_ptr<TableViewDataSource> data_source_;
  std::weak_ptr<TableViewDelegate> delegate_;
  double row_height_ = 44;
  double section_header_height_ = 22;
  double section_footer_height_ = 22;
  double estimated_row_height_ = 0;
  std::shared_ptr<View> table_header_view_;
  std::shared_ptr<View> table_footer_view_;
  std::shared_ptr<View> background_view_;
  TableViewCellSeparatorStyle separator_style_ = TableViewCellSeparatorStyle::SingleLine;
  Color separator_color_ = Color::withWhite(0.88, 1);
  EdgeInsets separator_inset_{0, 15, 0, 0};
  Color section_index_color_;
  bool allows_selection_ = true;
  bool editing_ = false;
  CellReuse<TableViewCell> cells_;
  std::vector<SectionLayout> sections_;
  std::vector<std::string> section_index_titles_;
  std::optional<IndexPath> selected_;
  bool needs_reload_ = true;
  int update_depth_ = 0;
};

template <class Cell>
void TableView::registerClass(std::string identifier) {
  registerCellFactory(
      identifier, [identifier] { return Cell::create(TableViewCellStyle::Default, identifier); });
}

}  // namespace platform::ui
