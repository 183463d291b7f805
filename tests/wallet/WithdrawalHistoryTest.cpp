// The withdrawal history and the detail page of one withdrawal.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/wallet/WalletFixture.h"
#include "wallet/BillingDetailsVC.h"
#include "wallet/HistoryAlipayVC.h"
#include "wallet/HistoryAlipayVC_Call_0.h"

namespace wallet::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using platform::ui::ImageView;
using platform::ui::TableView;

// Builds one withdrawal record as the history route lists it. The status is set after the fixed
// fields, so callers can pass it as text, as a number or absent; the price defaults to 20, which
// the detail page shows as "20元".
Dictionary transfer(Value status, Value price = 20) {
  Dictionary record{{"trans_price", std::move(price)},
                    {"updated_at", "2016-03-02 10:00:00"},
                    {"account", "wang@example.com"},
                    {"account_name", "王师傅"}};
  record.set("status", std::move(status));
  return record;
}

using WithdrawalHistoryTest = WalletFixture;

// The list answer holds two records, and row 1 is the second: status "4" and price "7.5", both as
// text, so the money label reads "7.5元".
TEST_F(WithdrawalHistoryTest, ListsTheWithdrawalsAndOpensOnesDetail) {
  const auto history = open<HistoryAlipayVC>("historyAlipayVC");
  answerJson("payment/ali-trans-history",
             Dictionary{{"success", 1},
                        {"data", Dictionary{{"trans", List{transfer(1), transfer("4", "7.5")}}}}});
  const auto table = named<TableView>(*history, "tbvHistory");
  ASSERT_EQ(table->numberOfRowsInSection(0), 2);
  const auto row = rowCell<HistoryAlipayVC_Call_0>(*table, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(textOf(row->lblQuicklyWithdraw), "快速提现");
  EXPECT_EQ(textOf(row->lblDate), "2016-03-02 10:00:00");
  EXPECT_EQ(textOf(row->lblMoney), "7.5元");

  EXPECT_TRUE(table->tapRow(platform::ui::IndexPath::forRow(1, 0)));
  const auto detail = presentedBy<BillingDetailsVC>(*history);
  ASSERT_NE(detail, nullptr);
  // The detail page must hold exactly the tapped record, compared as a whole Value.
  EXPECT_EQ(detail->m_data(), Value(transfer("4", "7.5")));
  // The tap leaves no row selected once the detail page is shown.
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

// The record has nulls for price, account and name and no updated_at. The fixed parts of each text
// still show: a bare "元" for the money and "()" around the name.
TEST_F(WithdrawalHistoryTest, NullOrMissingValuesShowNothingInTheListOrTheDetail) {
  const Dictionary blank{{"status", 1},
                         {"trans_price", Value::null},
                         {"account", Value::null},
                         {"account_name", Value::null}};
  const auto history = open<HistoryAlipayVC>("historyAlipayVC");
  answerJson("payment/ali-trans-history",
             Dictionary{{"success", 1}, {"data", Dictionary{{"trans", List{blank}}}}});
  const auto table = named<TableView>(*history, "tbvHistory");
  const auto row = rowCell<HistoryAlipayVC_Call_0>(*table, 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(textOf(row->lblDate), "");
  EXPECT_EQ(textOf(row->lblMoney), "元");

  ASSERT_TRUE(table->tapRow(platform::ui::IndexPath::forRow(0, 0)));
  const auto detail = presentedBy<BillingDetailsVC>(*history);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(textOf(*detail, "lblMoney"), "元");
  EXPECT_EQ(textOf(*detail, "lblAccount"), "");
  EXPECT_EQ(textOf(*detail, "lblAccountName"), "()");
  EXPECT_EQ(textOf(*detail, "lblDate1"), "");
}

// With "success" set to 1, a "trans" that is a string rather than a list still yields zero rows.
TEST_F(WithdrawalHistoryTest, ARefusalOrAnotherShapeListsNothing) {
  const auto history = open<HistoryAlipayVC>("historyAlipayVC");
  answer("payment/ali-trans-history", R"({"success":1,"data":{"trans":"none"}})");
  EXPECT_EQ(named<TableView>(*history, "tbvHistory")->numberOfRowsInSection(0), 0);
}

// One status value and what the detail page shows for it. An empty state means the label keeps the
// text the scene started with; "icons" gives one character per step; dateShown is the only step
// whose date label is visible.
struct StatusCase {
  const char* name;
  Value status;
  std::string state;  // empty: the scene's text stays
  const char* icons;  // "b" blue, "g" gray, per step
  int dateShown;      // 1 to 3, 0 for none
};

// Makes gtest print a case by its name in failure messages rather than by its bytes.
void PrintTo(const StatusCase& tested, std::ostream* os) {
  *os << tested.name;
}

class WithdrawalStatusTest : public WalletFixture,
                             public ::testing::WithParamInterface<StatusCase> {};

TEST_P(WithdrawalStatusTest, ShowsTheStateItsStepsAndOneDate) {
  auto detail = std::dynamic_pointer_cast<BillingDetailsVC>(
      Utility::controllerWithIdentifier("billingDetailsVC"));
  detail->setM_data(transfer(GetParam().status));
  // Read before presenting, because the page fills in its labels only when it appears; cases with
  // an empty state compare against this text.
  const std::string sceneState = textOf(*detail, "lblState");
  rootScreen()->presentViewController(detail, true);

  EXPECT_EQ(textOf(*detail, "lblState"), GetParam().state.empty() ? sceneState : GetParam().state);
  for (int step = 1; step <= 3; ++step) {
    const std::string suffix = std::to_string(step);
    const auto icon = named<ImageView>(*detail, "imgState" + suffix);
    // For example, UnderReview's "bbg" with dateShown 2 expects icon_step1_blue, icon_step2_blue
    // and icon_step3_gray, with only lblDate2 visible.
    const bool blue = GetParam().icons[step - 1] == 'b';
    EXPECT_EQ(icon->image()->name(), "icon_step" + suffix + (blue ? "_blue" : "_gray")) << step;
    const auto date = named(*detail, "lblDate" + suffix);
    // Every date label carries the record's date, whether it is hidden or not.
    EXPECT_EQ(textOf(*detail, "lblDate" + suffix), "2016-03-02 10:00:00");
    EXPECT_EQ(date->isHidden(), step != GetParam().dateShown) << step;
  }
  EXPECT_EQ(textOf(*detail, "lblMoney"), "20元");
  EXPECT_EQ(textOf(*detail, "lblAccount"), "wang@example.com");
  EXPECT_EQ(textOf(*detail, "lblAccountName"), "(王师傅)");
}

// The same status given as text, integer or double must give the same page, while 5 or a missing
// status leaves the scene's state text and all three steps gray.
INSTANTIATE_TEST_SUITE_P(
    Statuses, WithdrawalStatusTest,
    ::testing::Values(StatusCase{"AppliedAsText", "1", "提现申请成功，等待审核...", "bgg", 1},
                      StatusCase{"AppliedAsNumber", 1, "提现申请成功，等待审核...", "bgg", 1},
                      StatusCase{"UnderReview", "2", "提现审核中...", "bbg", 2},
                      StatusCase{"StillUnderReview", 3, "提现审核中...", "bbg", 2},
                      StatusCase{"Paid", 4, "提现成功", "bbb", 3},
                      StatusCase{"PaidAsADouble", 4.0, "提现成功", "bbb", 3},
                      StatusCase{"Failed", "-2", "提现失败", "ggg", 0},
                      StatusCase{"RefusedInReview", -1, "审核失败", "ggg", 0},
                      StatusCase{"Unknown", 5, "", "ggg", 0},
                      StatusCase{"Missing", Value(), "", "ggg", 0}),
    app::test::CaseName());

// The record is replaced after the first appearance, and the page is then covered by another
// controller and uncovered. The state must show the Paid text for status 4, which means the page
// reread its record when it appeared again.
TEST_F(WithdrawalHistoryTest, TheDetailPageReadsItsRecordAgainAtEachAppearance) {
  auto detail = std::dynamic_pointer_cast<BillingDetailsVC>(
      Utility::controllerWithIdentifier("billingDetailsVC"));
  detail->setM_data(transfer(1));
  rootScreen()->presentViewController(detail, true);
  detail->setM_data(transfer(4));
  detail->presentViewController(Utility::controllerWithIdentifier("receiptVC"), false);
  detail->dismissViewControllerAnimated(false);
  EXPECT_EQ(textOf(*detail, "lblState"), "提现成功");
}

}  // namespace
}  // namespace wallet::test
