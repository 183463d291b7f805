// The owner-order history and the receipt of one order.
#include "wallet/OrderHistoryVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/ExpiredLogin.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/wallet/WalletFixture.h"
#include "wallet/OrderHistoryVC_Call_1.h"
#include "wallet/ReceiptVC.h"

namespace wallet::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using platform::ui::ImageView;
using platform::ui::TableView;

// The walker portrait address that order() puts in every entry it builds; the photo test expects
// exactly this address in the first image request.
constexpr const char* kPortrait = "https://img.example.com/walker-1.png";

// Builds one raw history entry with id 100, two addresses, rating 4.5, a bill and a walker.
// Status, payment mode and creation time are set last, so a case can pass Value() to leave any of
// them missing. The default creation time has one blank, which the row splits into "2015-05-20"
// and "15:30:00". The loading-time unit price is given as the text "0.5", and the receipt shows it
// as "0.5元/分钟".
Dictionary order(Value status, Value paymentMode, Value createdAt = "2015-05-20 15:30:00") {
  Dictionary result{{"id", 100},
                    {"starting_address", "人民广场"},
                    {"destination_address", "虹桥火车站"},
                    {"rating", 4.5},
                    {"bill", Dictionary{{"total", 12.5},
                                        {"base_price", 30},
                                        {"distance", 17},
                                        {"price_per_kilometer", 2.5},
                                        {"loading_time", 20},
                                        {"price_per_loading_time_unit", "0.5"}}},
                    {"walker", Dictionary{{"name", "王师傅"}, {"portrait", kPortrait}}}};
  result.set("status", std::move(status));
  result.set("payment_mode", std::move(paymentMode));
  result.set("created_at", std::move(createdAt));
  return result;
}

// Wraps the orders in the success envelope {"success":1,"data":{"orders":...}}; passing
// Value::null makes the server send null orders.
Value historyReply(Value orders) {
  Dictionary data;
  data.set("orders", std::move(orders));
  return Dictionary{{"success", 1}, {"data", data}};
}

class OrderHistoryTest : public WalletFixture {
 protected:
  // Opening the screen sends owner/history when it appears, so the reply can only be given after
  // open(); the reply fills the table with these orders.
  std::shared_ptr<OrderHistoryVC> openWith(const List& orders) {
    auto history = open<OrderHistoryVC>("orderHistoryVC");
    answerJson("owner/history", historyReply(orders));
    return history;
  }
  // Lays the history table out first, then takes row `index` of section 0; the result is null if
  // that cell is not an OrderHistoryVC_Call_1.
  std::shared_ptr<OrderHistoryVC_Call_1> row(OrderHistoryVC& history, std::int64_t index) {
    return rowCell<OrderHistoryVC_Call_1>(*named<TableView>(history, "tblHistory"), index);
  }
};

// The request carries exactly two fields, the token and the version, and no walker_id. Tapping the
// row presents a receipt for that same order, id 100. Closing the receipt sends a second
// owner/history request, so the list loads again each time the screen shows.
TEST_F(OrderHistoryTest, SendsTheTokenAloneAtEveryAppearance) {
  const auto history = open<OrderHistoryVC>("orderHistoryVC");
  const Dictionary& form = sent("owner/history");
  EXPECT_EQ(form["token"], Value("t0k"));
  EXPECT_FALSE(form.contains("walker_id"));
  EXPECT_EQ(form.size(), 2U) << "the token and the version";
  EXPECT_EQ(history->tabBarItem().image()->name(), "tab_order_normal");
  EXPECT_EQ(history->tabBarItem().selectedImage()->name(), "tab_order_pressed");

  answerJson("owner/history", historyReply(List{order(8, 1)}));
  const auto table = named<TableView>(*history, "tblHistory");
  // The table is laid out before the tap so that row 0 exists to be tapped.
  table->layoutIfNeeded();
  EXPECT_TRUE(table->tapRow(platform::ui::IndexPath::forRow(0, 0)));
  const auto receipt = presentedBy<ReceiptVC>(*history);
  ASSERT_NE(receipt, nullptr);
  EXPECT_EQ(receipt->order()->order_id(), Value(100));
  receipt->back();
  EXPECT_EQ(requestsTo("owner/history"), 2U) << "the receipt closing brings the history back";
}

// Each label takes one field of the order; date and time come from splitting created_at at its
// blank.
TEST_F(OrderHistoryTest, ShowsOneRowPerOrderWithItsDriver) {
  const auto history = openWith(List{order(8, 1)});
  const auto cell = row(*history, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(textOf(cell->lblDate), "2015-05-20");
  EXPECT_EQ(textOf(cell->lblTime), "15:30:00");
  EXPECT_EQ(textOf(cell->lblStart), "人民广场");
  EXPECT_EQ(textOf(cell->lblEnd), "虹桥火车站");
  EXPECT_EQ(textOf(cell->lblFees), "12.5");
  EXPECT_EQ(textOf(cell->lblDriverName), "王师傅");
  EXPECT_EQ(textOf(cell->lblDriverScore), "4.5");
  EXPECT_FALSE(cell->isSelected());
  // A selection made in code, without animation or scrolling, still leaves the cell drawn as
  // unselected.
  named<TableView>(*history, "tblHistory")
      ->selectRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0), false,
                             platform::ui::TableViewScrollPosition::None);
  EXPECT_FALSE(cell->isSelected()) << "rows draw no selection";
}

// When a text is empty, the test expects what the first order shown in the row left there. That
// order has status 1 and payment mode 2, which gives "已发单", "after9" and "收货付款". The image and
// payment text follow the same empty rule as the state.
struct StateCase {
  const char* name;
  Value status;
  Value paymentMode;
  std::string state;  // empty: left as the row had it
  std::string paymentImage;
  std::string paymentText;
};

// gtest names each parameter case by this text in its output.
void PrintTo(const StateCase& tested, std::ostream* os) {
  *os << tested.name;
}

class OrderStateTest : public OrderHistoryTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(OrderStateTest, ShowsTheStateAndThePaymentModeItKnows) {
  // The row shows a known order first, so that what is left as it was can be told.
  const auto history = openWith(List{order(1, 2)});
  const auto cell = row(*history, 0);
  // The second order is mapped into a fresh Order by a lambda that runs at once. It is shown in
  // the same cell without reloading the table, so a label that keeps its old text shows the status
  // was not recognised.
  cell->showOrder(*[&] {
    auto mapped = std::make_shared<Order>();
    mapped->initWithAttribute(order(GetParam().status, GetParam().paymentMode));
    return mapped;
  }());
  // For example, Cancelled (status -1, mode 0) has empty expectations, so it expects "已发单",
  // "after9" and "收货付款", left over from the first order.
  EXPECT_EQ(textOf(cell->lblState), GetParam().state.empty() ? "已发单" : GetParam().state);
  EXPECT_EQ(cell->imgPaymentTerms.lock()->image()->name(),
            GetParam().paymentImage.empty() ? "after9" : GetParam().paymentImage);
  EXPECT_EQ(textOf(cell->lblPaymentTerms),
            GetParam().paymentText.empty() ? "收货付款" : GetParam().paymentText);
}

// Statuses 7 to 10 all show "已完成". Payment mode 1 gives "before9" with "发货付款", and mode 2 gives
// "after9" with "收货付款". Status -1 or 11, mode 0 or 3, and missing values leave the row as it was.
INSTANTIATE_TEST_SUITE_P(
    States, OrderStateTest,
    ::testing::Values(StateCase{"Posted", 1, 1, "已发单", "before9", "发货付款"},
                      StateCase{"Accepted", 2, 2, "已接单", "after9", "收货付款"},
                      StateCase{"Started", 3, 1, "订单开始", "before9", "发货付款"},
                      StateCase{"Loading", 4, 1, "开始装货", "before9", "发货付款"},
                      StateCase{"Arrived", 5, 1, "司机到达", "before9", "发货付款"},
                      StateCase{"AtTheDestination", 6, 1, "已到达目的地", "before9", "发货付款"},
                      StateCase{"Completed7", 7, 1, "已完成", "before9", "发货付款"},
                      StateCase{"Completed8", 8, 1, "已完成", "before9", "发货付款"},
                      StateCase{"Completed9", 9, 1, "已完成", "before9", "发货付款"},
                      StateCase{"Completed10", 10, 1, "已完成", "before9", "发货付款"},
                      StateCase{"Cancelled", -1, 0, "", "", ""},
                      StateCase{"Unknown", 11, 3, "", "", ""},
                      StateCase{"Missing", Value(), Value(), "", "", ""}),
    app::test::CaseName());

// The raw created_at value and the date and time texts the row is expected to show for it.
struct CreationCase {
  const char* name;
  Value createdAt;
  std::string date;
  std::string time;
};

void PrintTo(const CreationCase& tested, std::ostream* os) {
  *os << tested.name;
}

class CreationTest : public OrderHistoryTest, public ::testing::WithParamInterface<CreationCase> {};

// The date is the part before the blank and the time is the part after it. A value with no blank
// becomes the date alone with an empty time, and a missing value leaves both labels empty.
TEST_P(CreationTest, SplitsTheCreationAtTheBlank) {
  const auto history = openWith(List{order(8, 1, GetParam().createdAt)});
  const auto cell = row(*history, 0);
  EXPECT_EQ(textOf(cell->lblDate), GetParam().date);
  EXPECT_EQ(textOf(cell->lblTime), GetParam().time);
}

INSTANTIATE_TEST_SUITE_P(Creations, CreationTest,
                         ::testing::Values(CreationCase{"DateAndTime", "2015-05-20 15:30:00",
                                                        "2015-05-20", "15:30:00"},
                                           CreationCase{"NoBlank", "2015-05-20", "2015-05-20", ""},
                                           CreationCase{"Missing", Value(), "", ""}),
                         app::test::CaseName());

// The entry holds only an id. Every text label must show an empty string, and no portrait fetch
// may start, because the entry has no walker.
TEST_F(OrderHistoryTest, AbsentValuesShowNothingRatherThanNull) {
  const auto history = openWith(List{Dictionary{{"id", 5}}});
  const auto cell = row(*history, 0);
  for (const auto& label : {cell->lblDate, cell->lblTime, cell->lblStart, cell->lblEnd,
                            cell->lblFees, cell->lblDriverName, cell->lblDriverScore}) {
    EXPECT_EQ(textOf(label), "");
  }
  EXPECT_TRUE(imageTransport_->requests().empty());
}

// A second load answers with null orders after a list of one was shown. The list is emptied, the
// table reports zero rows, and a background view is set as the empty-list message.
TEST_F(OrderHistoryTest, NullOrdersAreAnEmptyListWithItsMessage) {
  const auto history = openWith(List{order(8, 1)});
  // The second request is sent here by hand and answered on the next line.
  history->getAllHistoryOrder();
  answerJson("owner/history", historyReply(Value::null));
  EXPECT_TRUE(history->orderArray().empty());
  const auto table = named<TableView>(*history, "tblHistory");
  EXPECT_EQ(table->numberOfRowsInSection(0), 0);
  ASSERT_NE(table->backgroundView(), nullptr);
}

// The raw reply text, the alert message it should raise, and the tag that alert should carry.
struct ErrorCase {
  const char* name;
  const char* reply;
  std::string message;
  std::int64_t tag;
};

void PrintTo(const ErrorCase& tested, std::ostream* os) {
  *os << tested.name;
}

class HistoryErrorTest : public OrderHistoryTest,
                         public ::testing::WithParamInterface<ErrorCase> {};

// Every failing reply raises a one-button alert and keeps the row already shown. Tapping OK always
// leaves homeVC as the root. The login flag is cleared only when the alert carries the
// expired-login tag.
TEST_P(HistoryErrorTest, AnExpiredLoginLeadsHomeAndOtherErrorsOnlySaySo) {
  const auto history = openWith(List{order(8, 1)});
  history->getAllHistoryOrder();
  answer("owner/history", GetParam().reply);

  const auto alert = frontAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(shownAlert(), "|" + GetParam().message + "|OK");
  EXPECT_EQ(alert->tag(), GetParam().tag);
  EXPECT_EQ(history->orderArray().size(), 1U) << "the list keeps what it showed";

  // The flag is set to true just before the tap, so the check below shows whether the tap cleared
  // it.
  defaults().setObject(true, "islogin");
  alert->tapButton(0);
  const bool home = GetParam().tag == ExpiredLogin::kAlertTag;
  EXPECT_EQ(rootIdentifier(), "homeVC");
  EXPECT_EQ(defaults().objectForKey("islogin").boolValue(), !home)
      << "logged out only when expired";
}

// Error code 4004, sent as text, is treated as expired just like 4003, and both expect tag 4003.
// Any other code, no code at all, or a reply that is a JSON array rather than an object gives the
// generic load-failure message with tag 0.
INSTANTIATE_TEST_SUITE_P(
    Errors, HistoryErrorTest,
    ::testing::Values(ErrorCase{"Expired4003", R"({"success":0,"error_code":4003})",
                                "登陆失效，请重新登陆", 4003},
                      ErrorCase{"Expired4004", R"({"success":0,"error_code":"4004"})",
                                "登陆失效，请重新登陆", 4003},
                      ErrorCase{"OtherCode", R"({"success":0,"error_code":5001})",
                                "加载历史订单失败", 0},
                      ErrorCase{"NoCode", R"({"success":0})", "加载历史订单失败", 0},
                      ErrorCase{"NotAnEnvelope", R"([1, 2])", "加载历史订单失败", 0}),
    app::test::CaseName());

TEST_F(OrderHistoryTest, OfflineItSaysSoAndSendsNothing) {
  // The fixture's reachability probe reads network_, so setting it before open() makes the screen
  // see no network.
  network_ = platform::NetworkStatus::NotReachable;
  open<OrderHistoryVC>("orderHistoryVC");
  EXPECT_EQ(requestsTo("owner/history"), 0U);
  EXPECT_EQ(shownAlert(), "网路状态|网络繁忙，请稍后再试.|OK");
}

TEST_F(OrderHistoryTest, WithoutATokenNothingIsSent) {
  defaults().removeObjectForKey("kAccessTokenKey");
  open<OrderHistoryVC>("orderHistoryVC");
  // Any deferred work is run before checking that no request went out. The failure alert has an
  // empty title.
  loop_.runUntilIdle();
  EXPECT_EQ(requestsTo("owner/history"), 0U);
  EXPECT_EQ(shownAlert(), "|加载历史订单失败|OK");
}

// The first portrait fetch is the only image request, and the image stays empty until its reply, a
// 2x2 red PNG, arrives and the loop runs. Showing another order clears the photo at once and
// starts a second fetch, request 1.
TEST_F(OrderHistoryTest, TheDriversPhotoArrivesOnlyInTheRowStillShowingItsOrder) {
  const auto history = openWith(List{order(8, 1)});
  const auto cell = row(*history, 0);
  ASSERT_EQ(imageTransport_->requests().size(), 1U);
  EXPECT_EQ(imageTransport_->requests()[0].url, kPortrait);
  EXPECT_EQ(cell->imgDriverPhoto.lock()->image(), nullptr);

  imageTransport_->reply(
      0, Value(platform::ui::Image::create({2, 2}, platform::ui::Color::red())->pngData()));
  loop_.runUntilIdle();
  ASSERT_NE(cell->imgDriverPhoto.lock()->image(), nullptr);

  auto other = std::make_shared<Order>();
  other->initWithAttribute(Dictionary{{"walker", Dictionary{{"portrait", "https://img/2.png"}}}});
  cell->showOrder(*other);
  EXPECT_EQ(cell->imgDriverPhoto.lock()->image(), nullptr);
  // An empty order replaces the second one before request 1 answers, so that late photo must not
  // reach the cell.
  cell->showOrder(*std::make_shared<Order>());
  imageTransport_->reply(
      1, Value(platform::ui::Image::create({2, 2}, platform::ui::Color::red())->pngData()));
  loop_.runUntilIdle();
  EXPECT_EQ(cell->imgDriverPhoto.lock()->image(), nullptr) << "the row moved on";
}

// The portrait address is a file URL rather than a web address, so no fetch is started and the
// image stays empty.
TEST_F(OrderHistoryTest, APhotoAddressOffTheWebIsNotFetched) {
  Dictionary local = order(8, 1);
  local.set("walker", Dictionary{{"name", "王师傅"}, {"portrait", "file:///etc/passwd"}});
  const auto history = openWith(List{local});
  EXPECT_EQ(row(*history, 0)->imgDriverPhoto.lock()->image(), nullptr);
  loop_.runUntilIdle();
  EXPECT_TRUE(imageTransport_->requests().empty());
}

struct ReceiptCase {
  const char* name;
  Value total;
  std::string shown;
};

void PrintTo(const ReceiptCase& tested, std::ostream* os) {
  *os << tested.name;
}

class ReceiptTest : public OrderHistoryTest, public ::testing::WithParamInterface<ReceiptCase> {};

// The bill is copied out of the order, its total is replaced, and the bill is set back before the
// order is mapped. The other receipt labels add their units to the bill fields, such as "17公里" and
// "2.5元/公里".
TEST_P(ReceiptTest, BreaksTheBillDownWithTheTotalInSinglePrecision) {
  Dictionary data = order(8, 1);
  Dictionary bill = data["bill"].dictionary();
  bill.set("total", GetParam().total);
  data.set("bill", bill);
  auto mapped = std::make_shared<Order>();
  mapped->initWithAttribute(data);
  auto receipt =
      std::dynamic_pointer_cast<ReceiptVC>(Utility::controllerWithIdentifier("receiptVC"));
  // The order is given to the receipt before it is presented, so its labels are filled when it
  // appears.
  receipt->setOrder(mapped);
  rootScreen()->presentViewController(receipt, true);

  EXPECT_EQ(textOf(*receipt, "lblStartPrice"), "30");
  EXPECT_EQ(textOf(*receipt, "lblTrip"), "17公里");
  EXPECT_EQ(textOf(*receipt, "lblTripPrice"), "2.5元/公里");
  EXPECT_EQ(textOf(*receipt, "lblTime"), "20分钟");
  EXPECT_EQ(textOf(*receipt, "lblTimePrice"), "0.5元/分钟");
  EXPECT_EQ(textOf(*receipt, "lblAllPrice"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Totals, ReceiptTest,
                         ::testing::Values(ReceiptCase{"TwelveAndAHalf", 12.5, "12.50  元"},
                                           ReceiptCase{"Large", 1234567.89, "1234567.88  元"},
                                           ReceiptCase{"AsText", "8", "8.00  元"},
                                           ReceiptCase{"Missing", Value(), "0.00  元"}),
                         app::test::CaseName());

TEST_F(OrderHistoryTest, AReceiptWithoutABillShowsOnlyItsUnits) {
  auto receipt =
      std::dynamic_pointer_cast<ReceiptVC>(Utility::controllerWithIdentifier("receiptVC"));
  // An empty Order has no bill. The start price is then empty, the trip shows only its unit, and
  // the total falls back to "0.00  元".
  receipt->setOrder(std::make_shared<Order>());
  rootScreen()->presentViewController(receipt, true);
  EXPECT_EQ(textOf(*receipt, "lblStartPrice"), "");
  EXPECT_EQ(textOf(*receipt, "lblTrip"), "公里");
  EXPECT_EQ(textOf(*receipt, "lblAllPrice"), "0.00  元");
}

}  // namespace
}  // namespace wallet::test
