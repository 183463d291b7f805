/*
 * Tests CollectionView with a flow layout, using GridScreen as both data source and flow-layout
 * delegate. GridScreen records every index path it is asked to make a cell for, along with a log
 * of its selection callbacks. The fixture builds a 320 by 320 view holding a two-column grid and
 * registers a "photo" cell factory that counts the cells it makes. The tests check item frames and
 * content size for several layouts, header placement, that scrolling reuses cells instead of
 * making new ones, dequeue of registered classes, and the order of selection callbacks.
 */
#include "platform/ui/CollectionView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "platform/ui/Label.h"
#include "tests/support/CaseName.h"
#include "tests/support/MainLoopFixture.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;

// An IndexPath prints as "[section, item]", so the entry for item 1 of section 0 reads
// "shouldSelect [0, 1]".
std::string entry(const char* what, const IndexPath& path) {
  std::ostringstream out;
  out << what << ' ' << path;
  return out.str();
}

class PhotoCell final : public CollectionViewCell {
 public:
  // The constructor is private, so every PhotoCell is made here and owned by a shared_ptr.
  static std::shared_ptr<PhotoCell> create(Rect frame) {
    return std::shared_ptr<PhotoCell>(new PhotoCell(frame));
  }

 private:
  explicit PhotoCell(Rect frame) : CollectionViewCell(frame) {}
};

// A screen that is the collection's data source and flow-layout delegate.
class GridScreen final : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
 public:
  // Each entry of items is one section.
  std::int64_t numberOfSectionsInCollectionView(CollectionView&) override {
    return static_cast<std::int64_t>(items.size());
  }
  std::int64_t numberOfItemsInSection(CollectionView&, std::int64_t section) override {
    // The section is used as an index without a bounds check.
    return items[static_cast<std::size_t>(section)];
  }
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view,
                                                             const IndexPath& path) override {
    // Recorded for every request, so a test can count how many cells the view asked for.
    asked.push_back(path);
    return view.dequeueReusableCellWithReuseIdentifier("photo", path);
  }
  std::shared_ptr<View> viewForSupplementaryElementOfKind(CollectionView&, const std::string& kind,
                                                          const IndexPath& path) override {
    // The header reads, for example, "SectionHeader of [1, 0]".
    auto header = Label::create();
    header->setText(kind + " " + entry("of", path));
    return header;
  }
  Size sizeForItemAtIndexPath(CollectionView&, CollectionViewFlowLayout& layout,
                              const IndexPath& path) override {
    auto item = static_cast<std::size_t>(path.item());
    // Only the item number picks the size, so each section reuses the same list; items past its
    // end take the layout's item size.
    return item < sizes.size() ? sizes[item] : layout.itemSize();
  }
  bool shouldSelectItemAtIndexPath(CollectionView&, const IndexPath& path) override {
    log.push_back(entry("shouldSelect", path));
    // Returning false refuses the selection; the view then does not select that item.
    return path != unselectable;
  }
  void didSelectItemAtIndexPath(CollectionView&, const IndexPath& path) override {
    log.push_back(entry("didSelect", path));
  }
  void didDeselectItemAtIndexPath(CollectionView&, const IndexPath& path) override {
    log.push_back(entry("didDeselect", path));
  }

  // By default there is one section of four items.
  std::vector<std::int64_t> items{4};
  std::vector<Size> sizes;  // per item of every section; the layout's item size past its end
  // Section and item -1 match no real path, so every item can be selected until a test sets one.
  IndexPath unselectable{-1, -1};
  std::vector<IndexPath> asked;
  std::vector<std::string> log;
};

class CollectionViewTest : public support::MainLoopFixture {
 protected:
  // The profile's certificate grid: two columns of square items in a view 320 wide.
  CollectionViewTest() {
    // Inside the 10-wide insets, a width of 320 leaves 300, and two 145 items plus one 10 gap fill
    // that exactly.
    grid->setMinimumInteritemSpacing(10);
    grid->setMinimumLineSpacing(10);
    grid->setSectionInset({10, 10, 10, 10});
    grid->setItemSize({145, 145});
    // The count of cells made shows whether scrolling made new ones or reused old ones.
    view->registerCellFactory("photo", [this] {
      ++made;
      return PhotoCell::create({});
    });
    view->setDataSource(screen);
    view->setDelegate(screen);
  }

  // Members are built in the order declared, so grid exists before view is created with it.
  std::shared_ptr<GridScreen> screen = std::make_shared<GridScreen>();
  std::shared_ptr<CollectionViewFlowLayout> grid = CollectionViewFlowLayout::create();
  std::shared_ptr<CollectionView> view = CollectionView::create({0, 0, 320, 320}, grid);
  int made = 0;
};

// ---- Flow layout

struct FlowCase {
  const char* name;
  Size view;
  CollectionViewScrollDirection direction;
  Size item;
  double line_spacing;
  double interitem_spacing;
  EdgeInsets inset;
  Size header;
  // The number of items in each section.
  std::vector<std::int64_t> items;
  std::vector<Size> sizes;  // from the delegate
  // Each index path paired with the frame it should get.
  std::vector<std::pair<IndexPath, Rect>> probes;
  Size content;
};

class FlowLayoutTest : public CollectionViewTest, public testing::WithParamInterface<FlowCase> {};

TEST_P(FlowLayoutTest, PlacesItemsInLines) {
  const FlowCase& c = GetParam();
  grid->setScrollDirection(c.direction);
  grid->setItemSize(c.item);
  grid->setMinimumLineSpacing(c.line_spacing);
  grid->setMinimumInteritemSpacing(c.interitem_spacing);
  grid->setSectionInset(c.inset);
  grid->setHeaderReferenceSize(c.header);
  screen->items = c.items;
  screen->sizes = c.sizes;
  // The frame must be set before reloadData, since the layout is computed from it at reload.
  view->setFrame({{0, 0}, c.view});

  view->reloadData();

  for (const auto& [path, frame] : c.probes) {
    // Printing the path names the failing probe.
    EXPECT_EQ(view->frameForItemAtIndexPath(path), frame) << path;
  }
  EXPECT_EQ(view->contentSize(), c.content);
}

// ProfileGrid: x is 10 or 10 + 145 + 10 = 165, and the height is 10 + 145 + 10 + 145 + 10 = 320.
// FullLines: four items of 60 fit in 300, so the 30 left over spreads over three gaps of 20 (x 0,
// 80, 160, 240), while the last line keeps gaps of 10 (0, 70). Headers: each section is 40 + 5 +
// 50 + 5 = 100 high; a one-line section is a last line, so it is not spread (x 15, 105, 195); a
// section that does not exist gives an empty rect. Horizontal: two items fill a column of 100, so
// their gap grows to 20 (y 60). Delegate sizes: item 0 (40 high) is centred in an 80-high line at
// y 20.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FlowLayoutTest,
    testing::Values(
        FlowCase{"ProfileGrid",
                 {320, 320},
                 CollectionViewScrollDirection::Vertical,
                 {145, 145},
                 10,
                 10,
                 {10, 10, 10, 10},
                 {},
                 {4},
                 {},
                 {{{0, 0}, {10, 10, 145, 145}},
                  {{0, 1}, {165, 10, 145, 145}},
                  {{0, 2}, {10, 165, 145, 145}},
                  {{0, 3}, {165, 165, 145, 145}}},
                 {320, 320}},
        FlowCase{
            "FullLinesSpreadLastLineDoesNot",
            {300, 400},
            CollectionViewScrollDirection::Vertical,
            {60, 60},
            10,
            10,
            {},
            {},
            {6},
            {},
            {{{0, 1}, {80, 0, 60, 60}}, {{0, 3}, {240, 0, 60, 60}}, {{0, 5}, {70, 70, 60, 60}}},
            {300, 130}},
        FlowCase{"HeadersAndInsetsPerSection",
                 {300, 400},
                 CollectionViewScrollDirection::Vertical,
                 {80, 50},
                 10,
                 10,
                 {5, 15, 5, 15},
                 {0, 40},
                 {3, 3},
                 {},
                 {{{0, 0}, {15, 45, 80, 50}}, {{1, 2}, {195, 145, 80, 50}}, {{2, 0}, {}}},
                 {300, 200}},
        FlowCase{"HorizontalFillsColumns",
                 {200, 100},
                 CollectionViewScrollDirection::Horizontal,
                 {40, 40},
                 5,
                 10,
                 {},
                 {},
                 {3},
                 {},
                 {{{0, 1}, {0, 60, 40, 40}}, {{0, 2}, {45, 0, 40, 40}}},
                 {85, 100}},
        FlowCase{
            "DelegateSizesCentredInTheirLine",
            {300, 400},
            CollectionViewScrollDirection::Vertical,
            {50, 50},
            10,
            10,
            {},
            {},
            {3},
            {{100, 40}, {100, 80}, {280, 20}},
            {{{0, 0}, {0, 20, 100, 40}}, {{0, 1}, {200, 0, 100, 80}}, {{0, 2}, {0, 90, 280, 20}}},
            {300, 110}}),
    support::CaseName());

TEST_F(CollectionViewTest, HeadersComeFromTheDataSourceWhereTheLayoutSizesThem) {
  grid->setHeaderReferenceSize({0, 40});
  screen->items = {2, 2};
  view->setFrame({0, 0, 320, 1000});

  view->reloadData();

  auto labels = view->findViews<Label>();
  ASSERT_EQ(labels.size(), 2u);
  // The second label is section 1's header, of kind "SectionHeader".
  EXPECT_EQ(labels[1]->text(), "SectionHeader of [1, 0]");
  // Below section 0: its header 40, inset 10, one line of 145, inset 10.
  EXPECT_EQ(labels[1]->frame(), (Rect{0, 205, 320, 40}));
}

// ---- Cells

TEST_F(CollectionViewTest, OnlyItemsInViewGetCellsAndScrollingReusesThem) {
  // With no inset, three items of 100 plus two gaps of 10 fill 320 exactly.
  grid->setSectionInset({});
  grid->setItemSize({100, 100});
  screen->items = {100};  // three to a line, lines 110 apart
  // A height of 210 shows lines at y 0 and 110, which is six items.
  view->setFrame({0, 0, 320, 210});
  view->reloadData();
  // Only the visible items are asked for.
  ASSERT_EQ(screen->asked.size(), 6u);
  auto first = view->visibleCells();

  // Scrolling by 220 shows the lines at y 220 and 330, items 6 to 11; the line at 110 ends at 210
  // and has left the view.
  ASSERT_TRUE(view->drag({0, 220}));

  EXPECT_EQ(view->indexPathsForVisibleItems().front(), IndexPath::forItem(6, 0));
  EXPECT_EQ(view->indexPathsForVisibleItems().size(), 6u);
  // Still six made, so the new items took the cells that scrolled out.
  EXPECT_EQ(made, 6);
  // Cell frames stay in content coordinates, not shifted by the scroll.
  EXPECT_EQ(view->cellForItemAtIndexPath(IndexPath::forItem(6, 0))->frame(),
            (Rect{0, 220, 100, 100}));
  // An item that scrolled out has no cell.
  EXPECT_EQ(view->cellForItemAtIndexPath(IndexPath::forItem(0, 0)), nullptr);
  // The same cell objects as before, now showing other items.
  EXPECT_THAT(view->visibleCells(), testing::UnorderedElementsAreArray(first));
}

TEST_F(CollectionViewTest, DequeueMakesRegisteredClassesSizedForTheItem) {
  view->registerClass<PhotoCell>("VLProfileCollectionViewCell");
  view->reloadData();

  auto cell = view->dequeueReusableCellWithReuseIdentifier("VLProfileCollectionViewCell",
                                                           IndexPath::forItem(3, 0));

  ASSERT_NE(std::dynamic_pointer_cast<PhotoCell>(cell), nullptr);
  EXPECT_EQ(cell->reuseIdentifier(), "VLProfileCollectionViewCell");
  // The dequeued cell is sized for item 3 of the fixture grid, and its content view fills it from
  // the origin.
  EXPECT_EQ(cell->frame(), (Rect{165, 165, 145, 145}));
  EXPECT_EQ(cell->contentView()->frame(), (Rect{0, 0, 145, 145}));
  // An identifier with no registration gives null.
  EXPECT_EQ(view->dequeueReusableCellWithReuseIdentifier("unknown", IndexPath::forItem(0, 0)),
            nullptr);
}

// ---- Selection

TEST_F(CollectionViewTest, TapItemDeselectsThePreviousItemThenSelects) {
  view->reloadData();
  // Tapping the view at an item and tapping that item's cell both go through the same selection
  // path.
  ASSERT_TRUE(view->tapItem(IndexPath::forItem(1, 0)));
  ASSERT_TRUE(view->cellForItemAtIndexPath(IndexPath::forItem(3, 0))->tap());

  // Selection is single: the delegate is asked about the new item, then the old item is
  // deselected, then the new one is selected.
  EXPECT_THAT(screen->log,
              ElementsAre("shouldSelect [0, 1]", "didSelect [0, 1]", "shouldSelect [0, 3]",
                          "didDeselect [0, 1]", "didSelect [0, 3]"));
  EXPECT_THAT(view->indexPathsForSelectedItems(), ElementsAre(IndexPath::forItem(3, 0)));
  EXPECT_FALSE(view->cellForItemAtIndexPath(IndexPath::forItem(1, 0))->isSelected());
  EXPECT_TRUE(view->cellForItemAtIndexPath(IndexPath::forItem(3, 0))->isSelected());
}

TEST_F(CollectionViewTest, ARefusedItemIsNotSelected) {
  view->reloadData();
  // The refusal is set after reload and counts only for later taps.
  screen->unselectable = IndexPath::forItem(2, 0);

  EXPECT_FALSE(view->tapItem(IndexPath::forItem(2, 0)));
  // Item 9 is past the four items, so the tap fails without asking the delegate.
  EXPECT_FALSE(view->tapItem(IndexPath::forItem(9, 0)));

  EXPECT_THAT(screen->log, ElementsAre("shouldSelect [0, 2]"));
  EXPECT_TRUE(view->indexPathsForSelectedItems().empty());
}

}  // namespace
}  // namespace platform::ui
