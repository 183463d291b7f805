/*
 * Tests a table view that asks its data source for sections, rows and cells, places rows by their
 * heights, keeps only the rows in view as subviews and recycles cells through a reuse pool keyed
 * by identifier. ListScreen serves as both data source and delegate: it records which index paths
 * were asked for and displayed, logs selection callbacks, and exposes fields that tests change to
 * vary heights, titles and refusals. CountingCell counts its passes through prepareForReuse, and
 * the fixture's cell factory counts cells made, so tests can tell reuse from creation.
 * Parameterized suites cover layout geometry, refused taps and scroll-to-row positions.
 */
#include "platform/ui/TableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/ui/Label.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/MainLoopFixture.h"

namespace platform::ui {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAreArray;

// Formats a log entry with IndexPath's stream operator; the expected logs show the section first,
// so row 1 of section 0 prints "[0, 1]".
std::string entry(const char* what, const IndexPath& path) {
  std::ostringstream out;
  out << what << ' ' << path;
  return out.str();
}

// A cell that counts its trips through the reuse pool and, like most screens' cells, clears
// nothing there.
class CountingCell final : public TableViewCell {
 public:
  // The constructor is private, so cells exist only behind a shared_ptr; a plain new is used
  // because make_shared cannot reach a private constructor.
  static std::shared_ptr<CountingCell> create(TableViewCellStyle style, std::string identifier) {
    return std::shared_ptr<CountingCell>(new CountingCell(style, std::move(identifier)));
  }
  // Counts the pass and then runs the base reuse step; the tests expect that step to clear
  // selection but keep the label text.
  void prepareForReuse() override {
    ++prepared;
    TableViewCell::prepareForReuse();
  }
  int prepared = 0;

 private:
  CountingCell(TableViewCellStyle style, std::string identifier)
      : TableViewCell(style, std::move(identifier)) {}
};

// A screen that is the table's data source and delegate, as the screens are.
class ListScreen final : public TableViewDataSource, public TableViewDelegate {
 public:
  std::int64_t numberOfSectionsInTableView(TableView&) override {
    // One section per entry in rows; the row count of a section is the entry at that index.
    return static_cast<std::int64_t>(rows.size());
  }
  std::int64_t numberOfRowsInSection(TableView&, std::int64_t section) override {
    return rows[static_cast<std::size_t>(section)];
  }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table,
                                                       const IndexPath& path) override {
    // Every path asked for is recorded, so tests can check that only rows in view were built.
    asked.push_back(path);
    // Dequeuing with a path returns a pooled or newly made cell already framed for that row.
    auto cell = table.dequeueReusableCellWithIdentifier("cell", path);
    // When labels_rows is false the dequeued cell keeps whatever text it had before pooling.
    if (labels_rows) cell->textLabel()->setText(entry("row", path));
    return cell;
  }
  std::string titleForHeaderInSection(TableView&, std::int64_t section) override {
    auto index = static_cast<std::size_t>(section);
    // Sections past the end of titles get an empty title; the UntitledHeadersTakeNoRoom case shows
    // such headers take no height.
    return index < titles.size() ? titles[index] : std::string();
  }
  std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override { return titles; }
  double heightForRowAtIndexPath(TableView&, const IndexPath& path) override {
    // Without a height function the automatic dimension is returned, and the tests then expect
    // 44-point rows.
    return height ? height(path) : kTableViewAutomaticDimension;
  }
  double heightForHeaderInSection(TableView&, std::int64_t) override { return header_height; }
  void willDisplayCell(TableView&, TableViewCell&, const IndexPath& path) override {
    displayed.push_back(path);
  }
  bool shouldHighlightRowAtIndexPath(TableView&, const IndexPath& path) override {
    // The default {-1, -1} matches no real row, so every row can be highlighted until a test sets
    // one.
    return path != unhighlightable;
  }
  std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, const IndexPath& path) override {
    log.push_back(entry("willSelect", path));
    // The willSelect hook can return another path to redirect the selection or nullopt to refuse
    // it.
    return willSelect ? willSelect(path) : path;
  }
  void didSelectRowAtIndexPath(TableView&, const IndexPath& path) override {
    log.push_back(entry("didSelect", path));
  }
  void didDeselectRowAtIndexPath(TableView&, const IndexPath& path) override {
    log.push_back(entry("didDeselect", path));
  }

  // One section of 100 rows by default, which at 44 points makes content 4400 high.
  std::vector<std::int64_t> rows{100};
  std::vector<std::string> titles;
  std::function<double(const IndexPath&)> height;
  double header_height = kTableViewAutomaticDimension;
  bool labels_rows = true;
  IndexPath unhighlightable{-1, -1};
  std::function<std::optional<IndexPath>(const IndexPath&)> willSelect;
  std::vector<IndexPath> asked;
  std::vector<IndexPath> displayed;
  std::vector<std::string> log;
};

// Builds paths for rows first up to but not including end, all in section 0.
std::vector<IndexPath> rowsOf(std::int64_t first, std::int64_t end) {
  std::vector<IndexPath> rows;
  for (std::int64_t row = first; row < end; ++row) rows.push_back(IndexPath::forRow(row, 0));
  return rows;
}

// 440 points high: ten rows of 44 fill it.
class TableViewTest : public support::MainLoopFixture {
 protected:
  void SetUp() override {
    // Every cell made by the factory bumps made; a count that stays put across a scroll or reload
    // proves the pool supplied the cells.
    table->registerCellFactory("cell", [this] {
      ++made;
      return CountingCell::create(TableViewCellStyle::Default, "cell");
    });
    table->setDataSource(screen);
    table->setDelegate(screen);
  }

  // Returns null for a row that has no built cell, such as one out of view; the cast gives access
  // to prepared.
  std::shared_ptr<CountingCell> cellAt(std::int64_t row) {
    return std::dynamic_pointer_cast<CountingCell>(
        table->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
  }

  std::shared_ptr<ListScreen> screen = std::make_shared<ListScreen>();
  std::shared_ptr<TableView> table = TableView::create({0, 0, 320, 440});
  int made = 0;
};

TEST_F(TableViewTest, ReloadBuildsOnlyTheRowsInView) {
  table->reloadData();

  // Ten rows of 44 fill the 440-point height, so rows 0 through 9 are built and row 10 is not.
  EXPECT_EQ(screen->asked, rowsOf(0, 10));
  EXPECT_EQ(screen->displayed, rowsOf(0, 10));
  EXPECT_EQ(table->indexPathsForVisibleRows(), rowsOf(0, 10));
  EXPECT_EQ(made, 10);
  EXPECT_EQ(table->contentSize(), (Size{320, 4400}));
  // Row 3 starts at 3 * 44 = 132.
  EXPECT_EQ(cellAt(3)->frame(), (Rect{0, 132, 320, 44}));
  EXPECT_EQ(cellAt(3)->superview(), table);
  EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(10, 0)), nullptr);
}

TEST_F(TableViewTest, ScrollingPoolsTheRowsThatLeaveAndReusesThem) {
  table->reloadData();
  auto row0 = cellAt(0);
  auto row1 = cellAt(1);
  screen->asked.clear();

  // Dragging 88 points moves two rows out at the top: rows 0 and 1 go to the pool and rows 10 and
  // 11 come in.
  ASSERT_TRUE(table->drag({0, 88}));

  EXPECT_EQ(screen->asked, rowsOf(10, 12));
  EXPECT_EQ(table->indexPathsForVisibleRows(), rowsOf(2, 12));
  EXPECT_EQ(made, 10);
  std::vector<std::shared_ptr<CountingCell>> shown{cellAt(10), cellAt(11)};
  // Which pooled cell takes row 10 and which takes row 11 is not fixed, hence the unordered match
  // and the conditional below: 10 * 44 = 440 or 11 * 44 = 484.
  EXPECT_THAT(shown, UnorderedElementsAreArray({row0, row1}));
  EXPECT_EQ(row0->prepared, 1);
  EXPECT_EQ(row0->frame().minY(), row0 == cellAt(10) ? 440 : 484);
}

TEST_F(TableViewTest, AReusedCellKeepsItsTextButNotItsSelection) {
  table->reloadData();
  auto row0 = cellAt(0);
  ASSERT_TRUE(table->tapRow(IndexPath::forRow(0, 0)));
  ASSERT_TRUE(row0->isSelected());
  // From here on the screen writes no text, so a reused cell shows the text it had before.
  screen->labels_rows = false;  // the screen fills nothing: what the cell shows is stale

  table->drag({0, 88});

  ASSERT_EQ(row0->superview(), table);
  auto path = table->indexPathForCell(*row0);
  ASSERT_TRUE(path.has_value());
  EXPECT_GE(path->row, 10);
  EXPECT_EQ(row0->prepared, 1);
  EXPECT_FALSE(row0->isSelected());
  // The text is still row 0's because neither the base reuse step nor the screen touched it.
  EXPECT_EQ(row0->textLabel()->text(), "row [0, 0]");
  // The table still holds the selection and shows it when the row returns.
  table->drag({0, 0});
  // Dragging back to 0 rebuilds row 0; the table reapplies the selection it kept to whichever cell
  // now shows it.
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(0, 0));
  EXPECT_TRUE(cellAt(0)->isSelected());
  EXPECT_FALSE(cellAt(1)->isSelected());
}

TEST_F(TableViewTest, ReloadDataSendsEveryCellThroughThePool) {
  table->reloadData();
  auto before = table->visibleCells();
  table->selectRowAtIndexPath(IndexPath::forRow(2, 0), false, TableViewScrollPosition::None);
  screen->rows = {3};

  table->reloadData();

  // Reloading drops the selection.
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
  EXPECT_EQ(table->subviews().size(), 3u);
  auto pooled = std::count_if(before.begin(), before.end(),
                              [](const auto& cell) { return cell->superview() == nullptr; });
  // Of the ten cells shown before, the three still needed stay and the other seven leave the table
  // for the pool.
  EXPECT_EQ(pooled, 7);

  screen->rows = {100};
  table->reloadData();
  // Reloading to 100 rows again needs ten cells and the pool supplies all of them, so none is made
  // and the same ten come back.
  EXPECT_EQ(made, 10);
  EXPECT_THAT(table->visibleCells(), UnorderedElementsAreArray(before));
  for (std::int64_t row = 0; row < 10; ++row) EXPECT_GE(cellAt(row)->prepared, 1);
}

TEST_F(TableViewTest, DequeueGivesPooledRegisteredOrNoCell) {
  // An identifier with neither a pooled cell nor a registered factory yields null, with or without
  // a path.
  EXPECT_EQ(table->dequeueReusableCellWithIdentifier("unknown"), nullptr);
  EXPECT_EQ(table->dequeueReusableCellWithIdentifier("unknown", IndexPath::forRow(0, 0)), nullptr);

  // registerClass makes cells of the given type that carry the identifier they were registered
  // under.
  table->registerClass<CountingCell>("counted");
  auto cell = table->dequeueReusableCellWithIdentifier("counted");
  ASSERT_NE(std::dynamic_pointer_cast<CountingCell>(cell), nullptr);
  EXPECT_EQ(cell->reuseIdentifier(), "counted");

  screen->height = [](const IndexPath&) { return 70.0; };
  table->reloadData();
  auto sized = table->dequeueReusableCellWithIdentifier("cell", IndexPath::forRow(2, 0));
  // With 70-point rows, row 2 starts at 2 * 70 = 140, and a dequeue with that path frames the cell
  // there.
  EXPECT_EQ(sized->frame(), (Rect{0, 140, 320, 70}));
}

TEST_F(TableViewTest, LoadsAtItsFirstLayoutPassInAWindow) {
  auto window = test::TestWindow::create({0, 0, 320, 480});
  window->addSubview(table);
  // Adding the table to a window does not load it yet; loading waits for the first layout pass of
  // the run loop.
  EXPECT_TRUE(screen->asked.empty());

  loop_.runUntilIdle();

  EXPECT_EQ(screen->asked, rowsOf(0, 10));
  EXPECT_EQ(table->visibleCells().size(), 10u);
}

TEST_F(TableViewTest, RowChangesInsideUpdatesReloadWhenTheyEnd) {
  screen->rows = {2};
  table->reloadData();
  screen->rows = {3};

  table->beginUpdates();
  table->insertRowsAtIndexPaths({IndexPath::forRow(2, 0)}, TableViewRowAnimation::Automatic);
  // Inside an update block the insertion is not applied yet and the table still shows two rows.
  EXPECT_EQ(table->visibleCells().size(), 2u);
  table->endUpdates();

  // endUpdates reloads and picks up the third row from the data source.
  EXPECT_EQ(table->visibleCells().size(), 3u);
  EXPECT_EQ(table->numberOfRowsInSection(0), 3);
}

// ---- Layout by heights

struct LayoutCase {
  const char* name;
  std::vector<std::int64_t> rows;
  std::vector<std::string> titles;
  std::function<double(const IndexPath&)> height;  // empty: the table's rowHeight
  double header_height;
  double table_header;  // height of a table header view; 0 for none
  // The row whose rect is checked; an empty probe_rect means the row does not exist.
  IndexPath probe;
  Rect probe_rect;
  double content_height;
  std::size_t visible_rows;
};

class TableLayoutTest : public TableViewTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(TableLayoutTest, HeightsPlaceTheRowsAndSizeTheContent) {
  const LayoutCase& c = GetParam();
  screen->rows = c.rows;
  screen->titles = c.titles;
  screen->height = c.height;
  screen->header_height = c.header_height;
  if (c.table_header > 0) table->setTableHeaderView(View::create({0, 0, 320, c.table_header}));

  table->reloadData();

  EXPECT_EQ(table->rectForRowAtIndexPath(c.probe), c.probe_rect);
  EXPECT_EQ(table->contentSize(), (Size{320, c.content_height}));
  EXPECT_EQ(table->visibleCells().size(), c.visible_rows);
  // A probe row that is out of view or missing has no cell, so only the rect is checked then.
  if (auto cell = table->cellForRowAtIndexPath(c.probe)) {
    EXPECT_EQ(cell->frame(), c.probe_rect);
  }
}

// A first row of 120 points and 40 for every other row.
double sideMenu(const IndexPath& path) {
  return path.row == 0 ? 120 : 40;
}
// 60-point rows in section 0 and 44 in every other section.
double cityPicker(const IndexPath& path) {
  return path.section == 0 ? 60 : 44;
}
double tall(const IndexPath&) {
  return 200;
}

// DelegateRowHeights: 120 + 7 * 40 = 400 and row 2 starts at 120 + 40 = 160. TitledSectionHeaders:
// row 2 of section 1 starts at 30 + 60 + 30 + 2 * 44 = 208, and 9 rows start above 440.
// TableHeaderViewShiftsRows: rows start at 100, content is 100 + 880 = 980 and 8 rows start before
// 440. TallRows: row 9 at 9 * 200 = 1800, and only rows at 0, 200 and 400 show. MissingRow: row 3
// of a 3-row section has an empty rect.
INSTANTIATE_TEST_SUITE_P(
    Heights, TableLayoutTest,
    testing::Values(
        LayoutCase{"RowHeightProperty", {20}, {}, {}, -1, 0, {0, 3}, {0, 132, 320, 44}, 880, 10},
        LayoutCase{
            "DelegateRowHeights", {8}, {}, sideMenu, -1, 0, {0, 2}, {0, 160, 320, 40}, 400, 8},
        LayoutCase{"TitledSectionHeaders",
                   {1, 30},
                   {"定位城市", "A"},
                   cityPicker,
                   30,
                   0,
                   {1, 2},
                   {0, 208, 320, 44},
                   30 + 60 + 30 + 30 * 44,
                   9},
        LayoutCase{
            "UntitledHeadersTakeNoRoom", {2, 2}, {}, {}, -1, 0, {1, 0}, {0, 88, 320, 44}, 176, 4},
        LayoutCase{
            "TableHeaderViewShiftsRows", {20}, {}, {}, -1, 100, {0, 0}, {0, 100, 320, 44}, 980, 8},
        LayoutCase{"TallRows", {10}, {}, tall, -1, 0, {0, 9}, {0, 1800, 320, 200}, 2000, 3},
        LayoutCase{"MissingRow", {3}, {}, {}, -1, 0, {0, 3}, {}, 132, 3}),
    support::CaseName());

TEST_F(TableViewTest, SectionTitlesShowAsHeadersAndTheIndexScrollsToThem) {
  screen->rows = {1, 30, 30};
  screen->titles = {"#", "A", "B"};
  screen->header_height = 30;

  EXPECT_THAT(table->sectionHeaderTitles(), ElementsAre("#", "A", "B"));
  EXPECT_THAT(table->sectionIndexTitles(), ElementsAre("#", "A", "B"));
  // No reload happens first; tapping index title 2 scrolls section B's header to the top.
  ASSERT_TRUE(table->tapSectionIndexTitle(2));

  // Header and row of section 0, then header and 30 rows of section A: 30 + 44 + 30 + 1320 = 1424,
  // which is below the largest offset 2774 - 440 = 2334, so no clamping applies.
  double b_top = 30 + 44 + 30 + 30 * 44;
  EXPECT_EQ(table->contentOffset(), (Point{0, b_top}));
  auto labels = table->findViews<Label>();
  auto b_header = std::find_if(labels.begin(), labels.end(),
                               [](const auto& label) { return label->text() == "B"; });
  ASSERT_NE(b_header, labels.end());
  // The header's label sits inside a header view framed at the section's top.
  EXPECT_EQ((*b_header)->superview()->frame(), (Rect{0, b_top, 320, 30}));
  // There are only three index titles, so index 3 is refused.
  EXPECT_FALSE(table->tapSectionIndexTitle(3));
}

// ---- Selection

TEST_F(TableViewTest, TapRowDeselectsThePreviousRowThenSelects) {
  table->reloadData();
  ASSERT_TRUE(table->tapRow(IndexPath::forRow(1, 0)));
  ASSERT_TRUE(table->tapRow(IndexPath::forRow(3, 0)));

  // The delegate is asked about the new row before the old row is deselected, and didSelect comes
  // last.
  EXPECT_THAT(screen->log, ElementsAre("willSelect [0, 1]", "didSelect [0, 1]", "willSelect [0, 3]",
                                       "didDeselect [0, 1]", "didSelect [0, 3]"));
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(3, 0));
  EXPECT_FALSE(cellAt(1)->isSelected());
  EXPECT_TRUE(cellAt(3)->isSelected());
}

TEST_F(TableViewTest, TheDelegateMayRedirectASelection) {
  table->reloadData();
  screen->willSelect = [](const IndexPath&) { return IndexPath::forRow(5, 0); };

  ASSERT_TRUE(cellAt(2)->tap());  // a finger on the cell itself

  // A tap on the cell goes the same way as tapRow; after redirection only the returned row gets
  // didSelect.
  EXPECT_THAT(screen->log, ElementsAre("willSelect [0, 2]", "didSelect [0, 5]"));
  EXPECT_TRUE(cellAt(5)->isSelected());
  EXPECT_FALSE(cellAt(2)->isSelected());
}

TEST_F(TableViewTest, SelectingInCodeTellsNoDelegate) {
  table->reloadData();
  table->selectRowAtIndexPath(IndexPath::forRow(1, 0), true, TableViewScrollPosition::None);
  table->selectRowAtIndexPath(IndexPath::forRow(2, 0), true, TableViewScrollPosition::None);
  // Only one row stays selected, so selecting row 2 clears row 1.
  EXPECT_FALSE(cellAt(1)->isSelected());
  table->deselectRowAtIndexPath(IndexPath::forRow(2, 0), true);

  EXPECT_TRUE(screen->log.empty());
  EXPECT_FALSE(cellAt(2)->isSelected());
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

struct RefusalCase {
  const char* name;
  std::function<void(ListScreen&, TableView&)> arrange;
  IndexPath tapped;
};

class TapRefusalTest : public TableViewTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(TapRefusalTest, SelectsNothingAndKeepsThePreviousRow) {
  table->reloadData();
  ASSERT_TRUE(table->tapRow(IndexPath::forRow(1, 0)));
  screen->log.clear();
  GetParam().arrange(*screen, *table);

  EXPECT_FALSE(table->tapRow(GetParam().tapped));

  // willSelect may still be logged, but no did callback may follow a refused tap.
  EXPECT_THAT(screen->log, Each(Not(StartsWith("did"))));
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(1, 0));
  EXPECT_TRUE(cellAt(1)->isSelected());
}

// Besides delegate refusals, a tap fails for a row not built (row 50 is out of view), a section
// that does not exist and a hidden table.
INSTANTIATE_TEST_SUITE_P(
    Refusals, TapRefusalTest,
    testing::Values(
        RefusalCase{
            "RowCannotBeHighlighted",
            [](ListScreen& list, TableView&) { list.unhighlightable = IndexPath::forRow(4, 0); },
            {0, 4}},
        RefusalCase{"WillSelectGivesNone",
                    [](ListScreen& list, TableView&) {
                      list.willSelect = [](const IndexPath&) { return std::nullopt; };
                    },
                    {0, 4}},
        RefusalCase{"SelectionOff",
                    [](ListScreen&, TableView& shown) { shown.setAllowsSelection(false); },
                    {0, 4}},
        RefusalCase{"RowOutOfView", [](ListScreen&, TableView&) {}, {0, 50}},
        RefusalCase{"NoSuchSection", [](ListScreen&, TableView&) {}, {3, 0}},
        RefusalCase{
            "TableHidden", [](ListScreen&, TableView& shown) { shown.setHidden(true); }, {0, 4}}),
    support::CaseName());

// ---- Scrolling to a row

struct ScrollCase {
  const char* name;
  std::int64_t row;
  TableViewScrollPosition position;
  double offset;
};

class ScrollToRowTest : public TableViewTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollToRowTest, PutsTheRowWhereAskedWithinTheContent) {
  table->reloadData();
  table->scrollToRowAtIndexPath(IndexPath::forRow(GetParam().row, 0), GetParam().position, true);

  EXPECT_EQ(table->contentOffset(), (Point{0, GetParam().offset}));
  EXPECT_NE(table->cellForRowAtIndexPath(IndexPath::forRow(GetParam().row, 0)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ScrollToRowTest,
    testing::Values(ScrollCase{"Top", 20, TableViewScrollPosition::Top, 880},
                    ScrollCase{"Middle", 20, TableViewScrollPosition::Middle, 902 - 220},
                    ScrollCase{"Bottom", 20, TableViewScrollPosition::Bottom, 924 - 440},
                    ScrollCase{"NoneBelowScrollsLeast", 20, TableViewScrollPosition::None, 484},
                    ScrollCase{"NoneInViewStays", 5, TableViewScrollPosition::None, 0},
                    ScrollCase{"TopOfLastRowStopsAtTheEnd", 99, TableViewScrollPosition::Top,
                               4400 - 440}),
    support::CaseName());

// ---- Editing and the empty-list look

TEST_F(TableViewTest, SwipeToDeleteCommitsOnlyEditableRows) {
  // A data source with three rows, all editable except row 1.
  struct Editable final : TableViewDataSource {
    std::int64_t numberOfRowsInSection(TableView&, std::int64_t) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override {
      return TableViewCell::create();
    }
    bool canEditRowAtIndexPath(TableView&, const IndexPath& path) override { return path.row != 1; }
    void commitEditingStyle(TableView&, TableViewCellEditingStyle style,
                            const IndexPath& path) override {
      if (style == TableViewCellEditingStyle::Delete) deleted.push_back(path);
    }
    std::vector<IndexPath> deleted;
  };
  auto editable = std::make_shared<Editable>();
  table->setDataSource(editable);

  EXPECT_TRUE(table->swipeToDeleteRow(IndexPath::forRow(2, 0)));
  // Row 1 cannot be edited, so its swipe reports false and nothing is committed.
  EXPECT_FALSE(table->swipeToDeleteRow(IndexPath::forRow(1, 0)));
  EXPECT_THAT(editable->deleted, ElementsAre(IndexPath::forRow(2, 0)));
}

TEST_F(TableViewTest, BackgroundViewSitsBehindTheRowsAndFollowsTheBounds) {
  screen->rows = {0};
  table->reloadData();
  auto message = Label::create();
  message->setText("没有查询到历史订单");

  table->setBackgroundView(message);
  table->setSeparatorStyle(TableViewCellSeparatorStyle::None);

  EXPECT_EQ(table->backgroundView(), message);
  EXPECT_EQ(table->separatorStyle(), TableViewCellSeparatorStyle::None);
  EXPECT_EQ(message->superview(), table);
  // The background view fills the table's bounds.
  EXPECT_EQ(message->frame(), (Rect{0, 0, 320, 440}));

  screen->rows = {20};
  table->reloadData();
  table->drag({0, 100});
  // After a 100-point drag the background stays first among the subviews, behind the rows, and
  // moves with the bounds origin to y 100.
  EXPECT_EQ(table->subviews().front(), message);
  EXPECT_EQ(message->frame(), (Rect{0, 100, 320, 440}));

  table->setBackgroundView(nullptr);
  table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
  // Clearing the background view removes it from the table.
  EXPECT_EQ(message->superview(), nullptr);
  EXPECT_EQ(table->separatorStyle(), TableViewCellSeparatorStyle::SingleLine);
}

TEST_F(TableViewTest, ADataSourceThatIsGoneShowsNoRows) {
  table->reloadData();
  // The test's only other handle on the screen is released here, and the table is expected not to
  // keep it alive.
  screen.reset();

  table->reloadData();

  EXPECT_EQ(table->numberOfSections(), 0);
  EXPECT_TRUE(table->visibleCells().empty());
  EXPECT_FALSE(table->tapRow(IndexPath::forRow(0, 0)));
}

}  // namespace
}  // namespace platform::ui
