// The driver's order history: its rows by status and bill, the owner's photo, and the info button
// that opens the detail page.
#include "wallet/HistoryOrderVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/wallet/WalletFixture.h"
#include "wallet/HistoryOrderInfoVC.h"
#include "wallet/HistoryOrderVC_Call_0.h"

namespace wallet::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using platform::ui::ControlEvents;
using platform::ui::Image;
using platform::ui::TableView;

// A portrait address long enough to be downloaded, unlike the short one used below.
constexpr const char* kPortrait = "http://img.example.com/owner-7.png";

// Builds an order record whose status, bill and portrait vary by test. The other fields are fixed
// texts that the row tests compare against.
Dictionary record(Value status, Value bill, Value portrait = "") {
  Dictionary owner{{"name", "张先生"}, {"rating", 4}};
  owner.set("portrait", std::move(portrait));
  Dictionary result{{"id", 100},
                    {"owner", owner},
                    {"updated_at", "2015-05-20 16:20:00"},
                    {"starting_address", "人民广场"},
                    {"destination_address", "虹桥火车站"}};
  result.set("status", std::move(status));
  result.set("bill", std::move(bill));
  return result;
}

// The total is 77.5, and the cases expect it shown as given ("77.5元"), not padded to two decimals.
const Dictionary kBill{
    {"walking_time", 35}, {"total", 77.5}, {"base_price", 30}, {"other_fee", 5}, {"distance", 17}};

class HistoryOrderTest : public WalletFixture {
 protected:
  // Opens the history screen, then answers its history request with a successful reply whose
  // orders are the given records.
  std::shared_ptr<HistoryOrderVC> openWith(const List& records) {
    auto history = open<HistoryOrderVC>("historyOrderVC");
    answerJson("walker/history",
               Dictionary{{"success", 1}, {"data", Dictionary{{"orders", records}}}});
    return history;
  }
  // The cell's fields are weak references, so callers lock them before use.
  std::shared_ptr<HistoryOrderVC_Call_0> row(HistoryOrderVC& history, std::int64_t index) {
    return rowCell<HistoryOrderVC_Call_0>(*named<TableView>(history, "tbvHistory"), index);
  }
  static std::shared_ptr<Image> photoOf(const HistoryOrderVC_Call_0& cell) {
    return cell.imgPhoto.lock()->image();
  }
  // Bytes of a 4 × 4 red image, used as the reply to a portrait download.
  static platform::Bytes png() {
    return Image::create({4, 4}, platform::ui::Color::red())->pngData();
  }
};

// The screen is its table's delegate. While the table has no rows, a label in the background view
// shows the empty message. A refused reply keeps the table empty and shows no alert.
TEST_F(HistoryOrderTest, AskedOnceAsItLoadsAndEmptyWithItsMessage) {
  const auto history = open<HistoryOrderVC>("historyOrderVC");
  EXPECT_EQ(requestsTo("//walker/history"), 1U);
  const auto table = named<TableView>(*history, "tbvHistory");
  EXPECT_EQ(table->delegate(), history);
  EXPECT_EQ(table->numberOfRowsInSection(0), 0);
  const auto message = std::dynamic_pointer_cast<platform::ui::Label>(table->backgroundView());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), "没有查询到历史订单");

  answer("walker/history", R"({"success":0,"error_code":4003})");
  EXPECT_EQ(table->numberOfRowsInSection(0), 0);
  EXPECT_EQ(frontAlert(), nullptr);
}

struct RowCase {
  const char* name;
  Value status;
  Value bill;
  std::string time;
  std::string money;
  bool finished;
};

void PrintTo(const RowCase& tested, std::ostream* os) {
  *os << tested.name;
}

class HistoryRowTest : public HistoryOrderTest, public ::testing::WithParamInterface<RowCase> {};

// A finished record fills row 0, so the record under test sits at row 1. The expected info tag
// 2001 therefore points at index 1.
TEST_P(HistoryRowTest, ShowsTheBillAndWhetherTheOrderWasFinished) {
  const auto history = openWith(List{record(8, kBill), record(GetParam().status, GetParam().bill)});
  const auto cell = row(*history, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(textOf(cell->lblName), "张先生");
  EXPECT_EQ(textOf(cell->lblDate), "2015-05-20 16:20:00");
  EXPECT_EQ(textOf(cell->lblStartPoint), "人民广场");
  EXPECT_EQ(textOf(cell->lblEndPoint), "虹桥火车站");
  EXPECT_EQ(textOf(cell->lblTime), GetParam().time);
  EXPECT_EQ(textOf(cell->lblMoney), GetParam().money);
  EXPECT_EQ(cell->imgState.lock()->image()->name(),
            GetParam().finished ? "history_status_done" : "history_status_canceled");
  const auto info = cell->btnInfo.lock();
  EXPECT_EQ(info->isHidden(), !GetParam().finished);
  if (GetParam().finished) {
    EXPECT_EQ(info->tag(), 2001);
  }
}

// Statuses 8 and "7" count as finished, while 0 and −3 do not. A bill that is null, missing, empty
// or text gives zero minutes and "0.00", and whether the order is finished follows from the status
// alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, HistoryRowTest,
    ::testing::Values(RowCase{"FinishedWithABill", 8, kBill, "35分钟", "77.5元", true},
                      RowCase{"StatusAsText", "7", kBill, "35分钟", "77.5元", true},
                      RowCase{"Cancelled", 0, kBill, "35分钟", "77.5元", false},
                      RowCase{"CancelledByTheOwner", -3, Value::null, "0分钟", "0.00元", false},
                      RowCase{"NullBill", 8, Value::null, "0分钟", "0.00元", true},
                      RowCase{"NoBill", 8, Value(), "0分钟", "0.00元", true},
                      RowCase{"EmptyBill", 8, Dictionary{}, "0分钟", "0.00元", true},
                      RowCase{"BillAsText", 8, "a bill of many characters", "0分钟", "0.00元",
                              true}),
    app::test::CaseName());

TEST_F(HistoryOrderTest, NullOrMissingValuesShowNothing) {
  // The bill has a null walking time and no total, so only the units remain in lblTime and
  // lblMoney.
  Dictionary blank{{"id", 100},
                   {"status", 8},
                   {"owner", Dictionary{{"name", Value::null}}},
                   {"updated_at", Value::null},
                   {"destination_address", Value::null},
                   {"bill", Dictionary{{"walking_time", Value::null}, {"base_price", 30}}}};
  const auto history = openWith(List{blank});
  const auto cell = row(*history, 0);
  ASSERT_NE(cell, nullptr);
  for (const auto& label : {cell->lblName, cell->lblDate, cell->lblStartPoint, cell->lblEndPoint}) {
    EXPECT_EQ(textOf(label), "");
  }
  EXPECT_EQ(textOf(cell->lblTime), "分钟");
  EXPECT_EQ(textOf(cell->lblMoney), "元");
}

TEST_F(HistoryOrderTest, TheInfoButtonOnTouchDownOpensItsRowsDetailAndIsWiredOnce) {
  const auto history = openWith(List{record(8, kBill), record(9, kBill, kPortrait)});
  const auto table = named<TableView>(*history, "tbvHistory");
  // The table is reloaded twice so that the row's cell is configured more than once. The checks
  // below then show that its TouchDown action is still registered only once.
  table->reloadData();
  table->reloadData();
  const auto info = row(*history, 1)->btnInfo.lock();
  EXPECT_EQ(info->actionsForTarget(history.get(), ControlEvents::TouchDown),
            std::vector<std::string>{"showOrderInfo:"});
  EXPECT_TRUE(info->actionsForTarget(nullptr, ControlEvents::TouchUpInside).empty());

  // Touch down alone opens the detail. It gets row 1's record, which is recognised by its status
  // 9.
  info->sendActionsForControlEvents(ControlEvents::TouchDown);

  const auto detail = presentedBy<HistoryOrderInfoVC>(*history);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->allData()["status"], Value(9));
}

// The tags expect row index plus 2000, so 2005 points past the one-row list and must present
// nothing.
TEST_F(HistoryOrderTest, AButtonTagOutsideTheListOpensNothing) {
  const auto history = openWith(List{record(8, kBill)});
  const auto stray = platform::ui::Button::create();
  stray->setTag(2005);
  history->showOrderInfo(*stray);
  EXPECT_EQ(history->presentedViewController(), nullptr);
}

// A short portrait is treated like none: the placeholder is drawn round with a white border of
// width 2 (the detail page uses 1), and no image request is made.
TEST_F(HistoryOrderTest, AShortPortraitShowsThePlaceholderWithoutADownload) {
  const auto history = openWith(List{record(8, kBill, "http://a/b")});
  const auto cell = row(*history, 0);
  const auto photo = cell->imgPhoto.lock();
  EXPECT_EQ(photo->image()->name(), "userIcon0");
  EXPECT_EQ(photo->layer().borderWidth, 2);
  EXPECT_EQ(photo->layer().borderColor, platform::ui::Color::white());
  EXPECT_EQ(photo->layer().cornerRadius, photo->frame().size.width / 2);
  EXPECT_TRUE(imageTransport_->requests().empty());
}

// The row has no image while the download runs. After the PNG reply and an idle loop, the row
// shows the 4 × 4 downloaded image and keeps its border.
TEST_F(HistoryOrderTest, APortraitIsDownloadedIntoTheRowThatStillShowsItsRecord) {
  const auto history = openWith(List{record(8, kBill, kPortrait)});
  const auto cell = row(*history, 0);
  EXPECT_EQ(photoOf(*cell), nullptr) << "no photo while the download runs";
  ASSERT_EQ(imageTransport_->requests().size(), 1U);
  EXPECT_EQ(imageTransport_->requests()[0].url, kPortrait);

  imageTransport_->reply(0, Value(png()));
  loop_.runUntilIdle();
  ASSERT_NE(photoOf(*cell), nullptr);
  EXPECT_EQ(photoOf(*cell)->size(), (platform::ui::Size{4, 4}));
  EXPECT_EQ(cell->imgPhoto.lock()->layer().borderWidth, 2);
}

// showRecord gives the cell another record before the first download is answered. That reply must
// then be ignored, so the placeholder stays.
TEST_F(HistoryOrderTest, ADownloadForARecordTheRowNoLongerShowsIsDropped) {
  const auto history = openWith(List{record(8, kBill, kPortrait)});
  const auto cell = row(*history, 0);
  // The row is given another record (a reuse) before the first photo arrives.
  cell->showRecord(record(8, kBill, "x"));
  EXPECT_EQ(photoOf(*cell)->name(), "userIcon0");

  imageTransport_->reply(0, Value(png()));
  loop_.runUntilIdle();
  EXPECT_EQ(photoOf(*cell)->name(), "userIcon0");
}

}  // namespace
}  // namespace wallet::test
