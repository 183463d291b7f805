// The freight in-progress screen's stops: the table, the detail popup, the next stop and the
// navigation bar's portrait.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/support/FakeImages.h"
#include "trip/VLOrderInProgressStopsCell_address.h"
#include "trip/VLOrderInProgressStopsCell_finalPrice.h"

#include "tests/trip/OrderProgressFixture.h"

namespace trip::test {
namespace {

using platform::ui::Button;
using platform::ui::IndexPath;
using platform::ui::Label;
using platform::ui::TableView;
using platform::ui::View;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Reads the name of the image a cell's image view shows. A view already released, or one showing
// no image, gives an empty string, which is how the expectations below write an unmarked row.
std::string imageOf(const std::weak_ptr<platform::ui::ImageView>& view) {
  const auto image = view.lock() ? view.lock()->image() : nullptr;
  return image ? image->name() : "";
}

// One layout case: the stops the first detail poll returns, the height expected for each row in
// order, and the table's expected frame height.
struct TableCase {
  const char* name;
  List stops;
  std::vector<double> heights;
  double tableHeight;
};

class StopsTableTest : public OrderProgressFixture,
                       public ::testing::WithParamInterface<TableCase> {};

// The rows come from the polled record, not the opened one. n stops give n + 2 rows: the start,
// one per stop and a 40-point total row. No stops give no rows at all.
TEST_P(StopsTableTest, RowsAndHeightFollowTheStops) {
  open(orderRecord(4));
  answerDetail(orderRecord(4, GetParam().stops));
  const auto table = named<TableView>("stopsTableView");
  ASSERT_EQ(table->numberOfRowsInSection(0), static_cast<std::int64_t>(GetParam().heights.size()));
  std::vector<double> heights;
  for (std::int64_t row = 0; row < table->numberOfRowsInSection(0); ++row) {
    heights.push_back(table->rectForRowAtIndexPath(IndexPath::forRow(row, 0)).height());
  }
  EXPECT_THAT(heights, ElementsAreArray(GetParam().heights));
  // Only the height varies with the stops, and it is not the row sum: the cases' rows sum to 160,
  // 100 and 0, but the expected heights are 160, 96 and 64.
  EXPECT_EQ(table->frame(), platform::ui::Rect(10, 110, 300, GetParam().tableHeight));
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StopsTableTest,
    ::testing::Values(TableCase{"ThreeStops", threeStops(), {30, 30, 30, 30, 40}, 160},
                      TableCase{"OneStop", {stop("A", "B", 0)}, {30, 30, 40}, 96},
                      TableCase{"EmptyList", {}, {}, 64}),
    app::test::CaseName());

TEST_F(OrderProgressFixture, TheTableShowsTheStartEachStopAndTheTotal) {
  open(orderRecord(4));
  answerDetail(orderRecord(4, threeStops(1)));
  const auto table = named<TableView>("stopsTableView");
  // The stops button draws the table, so visibleCells below holds cells to compare against.
  titled("查看途经地址")->tap();
  ASSERT_TRUE(table->isDrawn());
  // The next poll's reload fills the rows with the cells of this one, marks and all.
  const auto earlier = table->visibleCells();
  // Letting a poll interval pass starts the next detail request, which the following line answers
  // with the same stops.
  loop_.runFor(OrderProgressVC::kPollInterval);
  answerDetail(orderRecord(4, threeStops(1)));
  // Row 0 must be one of the earlier cells, so the expectations that follow check what a reload
  // leaves in cells that already carry text, icons and marks.
  ASSERT_NE(std::ranges::find(earlier, table->cellForRowAtIndexPath(IndexPath::forRow(0, 0))),
            earlier.end())
      << "the start's row reuses a cell";

  std::vector<std::string> texts;
  std::vector<std::string> icons;
  std::vector<std::string> marks;
  // Rows 0 to 3 are the start and the three stops; row 4 is checked apart as the total cell.
  for (std::int64_t row = 0; row < 4; ++row) {
    auto cell = std::dynamic_pointer_cast<VLOrderInProgressStopsCell_address>(
        table->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
    ASSERT_NE(cell, nullptr) << row;
    texts.push_back(cell->addressLabel.lock()->text());
    icons.push_back(imageOf(cell->iconImage));
    marks.push_back(imageOf(cell->hasCompleteIcon));
  }
  EXPECT_THAT(texts, ElementsAre("人民广场", "静安寺", "徐家汇", "虹桥站"));
  EXPECT_THAT(icons,
              ElementsAre("address_start", "address_way", "address_way", "address_distance"));
  // With threeStops(1), the start row has no mark, the first stop shows withdraw_status and the
  // later two show task_1. The last stop's icon differs from the ones between.
  EXPECT_THAT(marks, ElementsAre("", "withdraw_status", "task_1", "task_1"));
  auto total = std::dynamic_pointer_cast<VLOrderInProgressStopsCell_finalPrice>(
      table->cellForRowAtIndexPath(IndexPath::forRow(4, 0)));
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->totalPriceLabel.lock()->text(), "86.50");
}

// No detail poll is answered here, so the row count comes from the opened record alone, and
// without its batch_orders key it is zero.
TEST_F(OrderProgressFixture, BeforeTheFirstPollAnOrderWithoutStopsShowsNoRows) {
  Dictionary record = orderRecord(4);
  record.remove("batch_orders");
  open(record);
  EXPECT_EQ(named<TableView>("stopsTableView")->numberOfRowsInSection(0), 0);
}

TEST_F(OrderProgressFixture, TheStopsButtonTogglesTheTableAndAMapDragHidesIt) {
  open(orderRecord(4));
  const auto table = named<TableView>("stopsTableView");
  titled("查看途经地址")->tap();
  EXPECT_TRUE(table->isDrawn());
  titled("查看途经地址")->tap();
  EXPECT_FALSE(table->isDrawn());

  titled("查看途经地址")->tap();
  screen_->showOrderDetailClick();
  ASSERT_FALSE(table->isHidden());
  ASSERT_FALSE(named("orderDetailView")->isHidden());
  // A region change made by the user hides both the table and the popup, whereas the poll's own
  // recentring leaves them open.
  map()->simulateRegionChangeByUser({{31.25, 121.48}, {0.01, 0.01}});
  EXPECT_TRUE(table->isHidden());
  EXPECT_TRUE(named("orderDetailView")->isHidden());
}

// Each poll centres the map again on the region it already shows.
class OpenAcrossPollsTest : public OrderProgressFixture,
                            public ::testing::WithParamInterface<int> {};

// Runs for order status 4 and 5 over two polls. The table and popup opened before stay open, and
// the map ends on the region that fits the screen's region.
TEST_P(OpenAcrossPollsTest, TheTableAndThePopupStayOpenWhileThePollRecentres) {
  const Dictionary record = orderRecord(GetParam(), threeStops(), 1);
  open(record);
  answerDetail(record);
  titled("查看途经地址")->tap();
  screen_->showOrderDetailClick();
  const auto table = named<TableView>("stopsTableView");
  const auto popup = named("orderDetailView");
  ASSERT_FALSE(table->isHidden());
  ASSERT_FALSE(popup->isHidden());

  for (int poll = 0; poll < 2; ++poll) {
    loop_.runFor(OrderProgressVC::kPollInterval);
    answerDetail(record);
  }
  EXPECT_FALSE(table->isHidden());
  EXPECT_FALSE(popup->isHidden());
  EXPECT_EQ(map()->region(), map()->regionThatFits(screen_->region()));
}

INSTANTIATE_TEST_SUITE_P(States, OpenAcrossPollsTest, ::testing::Values(4, 5));

// ---- Detail popup

std::vector<std::string> labelTexts(const std::shared_ptr<View>& view) {
  // Collects the texts of every label under the view, in findViews order.
  std::vector<std::string> texts;
  for (const auto& label : view->findViews<Label>()) texts.push_back(label->text());
  return texts;
}

// Three stops give two lines in batchView, each a prefix label and an address. The first line uses
// stop 1's destination C and the second stop 2's start X, with the stops indexed from 0.
TEST_F(OrderProgressFixture, ThePopupListsTheStopsBetweenStartAndDestination) {
  // The second line names stop 2's start, which need not be stop 1's destination.
  const List stops = {stop("A", "B", 0), stop("B", "C", 0), stop("X", "D", 0)};
  open(orderRecord(4, stops));
  answerDetail(orderRecord(4, stops));
  screen_->showOrderDetailClick();

  const auto popup = named("orderDetailView");
  EXPECT_TRUE(popup->isDrawn());
  EXPECT_EQ(named<Label>("ownerNameTxt")->text(), "张货主");
  // The from and to labels show the record's addresses, not the stops' A and D.
  EXPECT_EQ(named<Label>("fromAddressTxt")->text(), "人民广场");
  EXPECT_EQ(named<Label>("toAddressTxt")->text(), "虹桥站");
  EXPECT_EQ(named<Label>("lblRemark")->text(), "小心轻放");
  EXPECT_EQ(named<Label>("totalPriceTxt")->text(), "86.50");

  const auto batch = named("batchView");
  EXPECT_THAT(labelTexts(batch), ElementsAre("途径:", "C", "途径:", "X"))
      << "stop 1's destination, then stop 2's start";
  const auto lines = batch->findViews<Label>();
  // Worked layout: each line is 26 high, so the second starts at y 26 and the view is 52 high. The
  // prefix is 48 wide at x 0, and the address fills from x 58 to the width of 300.
  EXPECT_EQ(lines[2]->frame(), platform::ui::Rect(0, 26, 48, 26));
  EXPECT_EQ(lines[3]->frame(), platform::ui::Rect(58, 26, 300 - 58, 26));
  EXPECT_EQ(batch->frame().height(), 52);
  const auto destination = named("destinationView");
  // The destination view sits right under the batch lines and closes the popup, so the popup's
  // height grows with the number of lines.
  EXPECT_EQ(destination->frame().origin.y, batch->frame().maxY());
  EXPECT_EQ(popup->frame().height(), destination->frame().maxY());

  screen_->showOrderDetailClick();
  EXPECT_FALSE(popup->isDrawn()) << "a second tap hides it";
}

// n stops give n - 1 lines, so one stop gives none. With no stops the batch view collapses to
// height 0 and the destination view moves up onto its origin.
TEST_F(OrderProgressFixture, APopupOfOneStopHasNoLineAndOfNoStopsNoRoom) {
  open(orderRecord(4));
  answerDetail(orderRecord(4, {stop("A", "B", 0)}));
  screen_->showOrderDetailClick();
  EXPECT_THAT(labelTexts(named("batchView")), IsEmpty());

  loop_.runFor(OrderProgressVC::kPollInterval);
  answerDetail(orderRecord(4, {}));
  screen_->showOrderDetailClick();
  EXPECT_EQ(named("batchView")->frame().height(), 0);
  EXPECT_EQ(named("destinationView")->frame().origin.y, named("batchView")->frame().origin.y);
}

// A record lacking owner and estimate_bill still shows: the total reads 0.00, the owner name is
// empty and the left bar item is a button with the default image.
TEST_F(OrderProgressFixture, WithoutOwnerOrBillTheScreenShowsZeroAndTheDefaultPortrait) {
  Dictionary record = orderRecord(4);
  record.remove("owner");
  record.remove("estimate_bill");
  open(record);
  answerDetail(record);
  screen_->showOrderDetailClick();
  EXPECT_EQ(named<Label>("totalPriceTxt")->text(), "0.00");
  EXPECT_EQ(named<Label>("ownerNameTxt")->text(), "");
  const auto left = screen_->navigationItem().leftBarButtonItem();
  ASSERT_NE(left, nullptr);
  auto portrait = std::dynamic_pointer_cast<Button>(left->customView());
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->currentBackgroundImage()->name(), "default_user");
  EXPECT_EQ(portrait->frame(), platform::ui::Rect(0, 0, 30, 30));
  // The corner radius is half the 30-point side, which draws the portrait as a circle.
  EXPECT_DOUBLE_EQ(portrait->layer().cornerRadius, 15.0);
}

// ---- Portrait

class PortraitTest : public OrderProgressFixture {
 protected:
  // A status-4 record whose owner has that portrait address.
  static Dictionary withPortrait(const std::string& portrait) {
    Dictionary record = orderRecord(4);
    record.set("owner", Dictionary{{"name", "张货主"}, {"portrait", portrait}});
    return record;
  }
  std::shared_ptr<Button> portraitButton() const {
    const auto item = screen_->navigationItem().leftBarButtonItem();
    // Null when there is no left item or its custom view is not a Button.
    return item ? std::dynamic_pointer_cast<Button>(item->customView()) : nullptr;
  }

  // Records the image download requests and lets a test reply to or fail each one by index.
  std::shared_ptr<platform::FakeTransport> images_ = support::fakeImages();
};

// An address as short as p.png starts no download and adds no left item. Each poll instead sets
// the right item up anew, so it is a different object after the second poll.
TEST_F(PortraitTest, AShortAddressGivesNoPortraitAndEveryPollTriesAgain) {
  open(withPortrait("p.png"));
  answerDetail(withPortrait("p.png"));
  const auto firstCall = screen_->navigationItem().rightBarButtonItem();
  EXPECT_EQ(portraitButton(), nullptr);
  loop_.runFor(OrderProgressVC::kPollInterval);
  answerDetail(withPortrait("p.png"));
  EXPECT_EQ(portraitButton(), nullptr);
  ASSERT_NE(screen_->navigationItem().rightBarButtonItem(), nullptr);
  EXPECT_NE(screen_->navigationItem().rightBarButtonItem(), firstCall) << "set up again";
  EXPECT_TRUE(images_->requests().empty());
}

TEST_F(PortraitTest, AnAddressIsDownloadedAndSetUpOnce) {
  const std::string address = "http://files.example/owner.png";
  open(withPortrait(address));
  answerDetail(withPortrait(address));
  // A full address gives exactly one download. Replying with an 8 by 8 PNG and running the loop
  // until idle sets that image as the button's background.
  ASSERT_EQ(images_->requests().size(), 1U);
  images_->reply(0,
                 Value(platform::ui::Image::create({8, 8}, platform::ui::Color::red())->pngData()));
  loop_.runUntilIdle();
  const auto portrait = portraitButton();
  ASSERT_NE(portrait, nullptr);
  ASSERT_NE(portrait->currentBackgroundImage(), nullptr);
  EXPECT_EQ(portrait->currentBackgroundImage()->size(), (platform::ui::Size{8, 8}));

  loop_.runFor(OrderProgressVC::kPollInterval);
  answerDetail(withPortrait(address));
  // A later poll keeps the very same button object.
  EXPECT_EQ(portraitButton(), portrait) << "the left item stays once it is there";

  portrait->tap();
  EXPECT_TRUE(named("orderDetailView")->isDrawn());
}

// A download answered with status 404 still produces the portrait button, only without a
// background image.
TEST_F(PortraitTest, AFailedDownloadGivesAPortraitButtonWithoutImage) {
  open(withPortrait("http://files.example/owner.png"));
  answerDetail(withPortrait("http://files.example/owner.png"));
  images_->fail(0, {.kind = platform::TransportError::Kind::Status, .status = 404});
  loop_.runUntilIdle();
  ASSERT_NE(portraitButton(), nullptr);
  EXPECT_EQ(portraitButton()->currentBackgroundImage(), nullptr);
}

// ---- Next stop

TEST_F(OrderProgressFixture, TheNextStopIsTheFirstUndelivered) {
  // indexNow is the zero-based index of the first stop not yet delivered: threeStops(1) gives 1,
  // whose address the labels show.
  open(orderRecord(5, threeStops(), 1));
  answerDetail(orderRecord(5, threeStops(1), 1));
  EXPECT_EQ(screen_->indexNow(), 1U);
  EXPECT_EQ(named<Label>("nextStopAddressLable")->text(), "徐家汇");
  EXPECT_EQ(named<Label>("ownerNameLable")->text(), "收货人2");

  loop_.runFor(OrderProgressVC::kPollInterval);
  // threeStops(3) gives 3, past the last of the three stops. The labels keep the last texts, and
  // the contact button places no call.
  answerDetail(orderRecord(5, threeStops(3), 1));
  EXPECT_EQ(screen_->indexNow(), 3U);
  EXPECT_EQ(named<Label>("nextStopAddressLable")->text(), "徐家汇") << "the last texts stay";
  EXPECT_EQ(named<Label>("ownerNameLable")->text(), "收货人2");
  titled("联系收货人")->tap();
  EXPECT_THAT(calls(), IsEmpty());
}

}  // namespace
}  // namespace trip::test
