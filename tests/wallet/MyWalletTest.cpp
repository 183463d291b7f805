// The wallet: balance and fare payments, its menu and the screens it opens.
#include "wallet/MyWalletVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/ui/TextField.h"
#include "tests/wallet/WalletFixture.h"
#include "wallet/BindAlipayVC.h"
#include "wallet/HistoryAlipayVC.h"
#include "wallet/MyWalletVC_Call_0.h"
#include "wallet/WithdrawVC.h"

namespace wallet::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using platform::ui::TableView;

// The fee is text ("60") but is shown as "¥60.00".
const Dictionary kPayment{{"walker_fee", "60"},
                          {"updated_at", "2015-05-20 16:20:00"},
                          {"owner", Dictionary{{"name", "张先生"}}}};

// A successful wallet reply. balance and payments are stored with set(), so the cases can pass
// null, missing or wrongly typed values.
Value walletReply(Value balance, Value payments) {
  Dictionary data;
  data.set("balance", std::move(balance));
  data.set("payments", std::move(payments));
  return Dictionary{{"success", 1}, {"data", data}};
}

class MyWalletTest : public WalletFixture {
 protected:
  std::shared_ptr<TableView> fares(MyWalletVC& wallet) {
    return named<TableView>(wallet, "tbvFare");
  }
};

TEST_F(MyWalletTest, ShowsTheBalanceAndEveryFarePayment) {
  const auto wallet = open<MyWalletVC>("myWalletVC");
  // The request carries the walker id and token as texts. strMoney is "0.00" until a reply comes.
  EXPECT_EQ(sent("walker/payment-list")["walker_id"], Value("12"));
  EXPECT_EQ(sent("walker/payment-list")["token"], Value("t0k"));
  EXPECT_EQ(wallet->strMoney(), "0.00");

  answerJson("walker/payment-list",
             walletReply("77.50", List{kPayment, Dictionary{{"walker_fee", 17.5}}}));

  EXPECT_EQ(textOf(*wallet, "lblMoney"), "¥77.50");
  EXPECT_EQ(wallet->strMoney(), "77.50");
  ASSERT_EQ(fares(*wallet)->numberOfRowsInSection(0), 2);
  const auto row = rowCell<MyWalletVC_Call_0>(*fares(*wallet), 0);
  ASSERT_NE(row, nullptr);
  // Fees are formatted to two decimals whether they arrive as text ("60") or as a number (17.5
  // gives "¥17.50").
  EXPECT_EQ(textOf(row->lblFare), "¥60.00");
  EXPECT_EQ(textOf(row->lblFareState), "车费到账");
  EXPECT_EQ(textOf(row->lblDate), "2015-05-20 16:20:00");
  EXPECT_EQ(textOf(row->lblName), "张先生");
  const auto second = rowCell<MyWalletVC_Call_0>(*fares(*wallet), 1);
  EXPECT_EQ(textOf(second->lblFare), "¥17.50");
  EXPECT_EQ(textOf(second->lblName), "") << "no owner shows nothing";
}

// An empty shown means lblMoney must stay as it was before the reply. handedOver is the expected
// strMoney, and rows is the expected fare count.
struct BalanceCase {
  const char* name;
  Value balance;
  Value payments;
  std::string shown;  // lblMoney afterwards
  std::string handedOver;
  std::int64_t rows;
};

void PrintTo(const BalanceCase& tested, std::ostream* os) {
  *os << tested.name;
}

class WalletReplyTest : public MyWalletTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(WalletReplyTest, ReadsTheBalanceAndThePaymentsByTheirKind) {
  const auto wallet = open<MyWalletVC>("myWalletVC");
  const std::string before = textOf(*wallet, "lblMoney");
  answerJson("walker/payment-list", walletReply(GetParam().balance, GetParam().payments));
  EXPECT_EQ(textOf(*wallet, "lblMoney"), GetParam().shown.empty() ? before : GetParam().shown);
  EXPECT_EQ(wallet->strMoney(), GetParam().handedOver);
  EXPECT_EQ(fares(*wallet)->numberOfRowsInSection(0), GetParam().rows);
}

// A number balance shows unformatted (128.5 gives "¥128.5"). A null or dictionary balance leaves
// both the label and strMoney ("0.00") unchanged. Payments that are not a list give no rows, but
// the balance is still read.
INSTANTIATE_TEST_SUITE_P(
    Replies, WalletReplyTest,
    ::testing::Values(
        BalanceCase{"NumberBalance", 128.5, List{kPayment}, "¥128.5", "128.5", 1},
        BalanceCase{"TextBalance", "12.30", List{}, "¥12.30", "12.30", 0},
        BalanceCase{"NullBalanceLeavesItAsItWas", Value::null, List{kPayment}, "", "0.00", 1},
        BalanceCase{"DictionaryBalanceLeavesItAsItWas", Dictionary{{"a", 1}}, List{}, "", "0.00",
                    0},
        BalanceCase{"PaymentsNotAListAreEmpty", "5.00", Dictionary{{"a", 1}}, "¥5.00", "5.00", 0},
        BalanceCase{"NoPaymentsAreEmpty", "5.00", Value(), "¥5.00", "5.00", 0}),
    app::test::CaseName());

TEST_F(MyWalletTest, ARefusalOrAFailureLeavesTheWalletAsItWas) {
  const auto wallet = open<MyWalletVC>("myWalletVC");
  answer("walker/payment-list", R"({"success":0,"error_code":4003})");
  EXPECT_EQ(wallet->strMoney(), "0.00");
  EXPECT_EQ(fares(*wallet)->numberOfRowsInSection(0), 0);
  EXPECT_EQ(frontAlert(), nullptr);
}

// showAlipayView toggles the menu. A tap on the wallet's view, or the wallet appearing again after
// the binding closes, hides it.
TEST_F(MyWalletTest, TheMenuTogglesAndAnyOtherTapOrAppearanceHidesIt) {
  const auto wallet = open<MyWalletVC>("myWalletVC");
  const auto menu = named(*wallet, "alipayView");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isHidden());

  wallet->showAlipayView();
  EXPECT_FALSE(menu->isHidden());
  wallet->showAlipayView();
  EXPECT_TRUE(menu->isHidden());

  wallet->showAlipayView();
  EXPECT_TRUE(wallet->view()->tap()) << "a tap on the wallet reaches its recogniser";
  EXPECT_TRUE(menu->isHidden());

  wallet->showAlipayView();
  wallet->bindAlipay();
  wallet->dismissViewControllerAnimated(false);  // the binding closes
  EXPECT_TRUE(menu->isHidden());
}

TEST_F(MyWalletTest, TheMenuOpensTheBindingAndTheWithdrawalHistory) {
  const auto wallet = open<MyWalletVC>("myWalletVC");
  wallet->bindAlipay();
  EXPECT_NE(presentedBy<BindAlipayVC>(*wallet), nullptr);
  wallet->dismissViewControllerAnimated(false);

  wallet->histroyAlipay();
  EXPECT_NE(presentedBy<HistoryAlipayVC>(*wallet), nullptr);
  wallet->dismissViewControllerAnimated(false);
  // Neither opening nor closing these screens sends a second wallet request.
  EXPECT_EQ(requestsTo("walker/payment-list"), 1U) << "closing them does not reload the wallet";
}

TEST_F(MyWalletTest, AWithdrawalBeforeTheWalletsReplyGetsNoBalance) {
  const auto wallet = open<MyWalletVC>("myWalletVC");
  // No reply has come yet, so the withdrawal screen gets "0.00".
  wallet->Withdrawals();
  const auto withdrawal = presentedBy<WithdrawVC>(*wallet);
  ASSERT_NE(withdrawal, nullptr);
  EXPECT_EQ(withdrawal->strMoney(), "0.00");
  EXPECT_EQ(textOf(*withdrawal, "lblAccountAmount"), "0.00元");
}

TEST_F(MyWalletTest, TheWithdrawalGetsTheBalanceTheWalletShows) {
  const auto wallet = open<MyWalletVC>("myWalletVC");
  answerJson("walker/payment-list", walletReply("77.50", List{}));
  wallet->Withdrawals();
  const auto withdrawal = presentedBy<WithdrawVC>(*wallet);
  ASSERT_NE(withdrawal, nullptr);
  EXPECT_EQ(textOf(*withdrawal, "lblAccountAmount"), "77.50元");
}

class AcceptedWithdrawalTest : public MyWalletTest, public ::testing::WithParamInterface<bool> {};

// 50 of 86.50, the withdrawal screen still open or closed before the server accepts it.
TEST_P(AcceptedWithdrawalTest, IsTakenOffTheBalanceTheWalletKeepsAndShows) {
  // The account, name and verify id are stored first, for the withdrawal request to use.
  const bool closedFirst = GetParam();
  defaults().setObject("wang@example.com", "alipay_account");
  defaults().setObject("王师傅", "account_name");
  defaults().setObject(77, "verify_id");
  const auto wallet = open<MyWalletVC>("myWalletVC");
  answerJson("walker/payment-list", walletReply("86.50", List{}));
  wallet->Withdrawals();
  {
    const auto withdrawal = presentedBy<WithdrawVC>(*wallet);
    ASSERT_NE(withdrawal, nullptr);
    named<platform::ui::TextField>(*withdrawal, "txtWithdrawalMoney")->setText("50");
    named<platform::ui::TextField>(*withdrawal, "txtCode")->setText("1234");
    withdrawal->withdrawButton();
    // When the parameter is true, the withdrawal screen closes before the server accepts, so the
    // wallet alone must apply the result.
    if (closedFirst) withdrawal->back();
  }
  answer("payment/ali-create-trans", R"({"success":1,"data":{}})");

  // 86.50 − 50 = 36.50, and both the stored balance and the label must show it.
  EXPECT_EQ(wallet->strMoney(), "36.50");
  EXPECT_EQ(textOf(*wallet, "lblMoney"), "¥36.50");
  if (const auto alert = frontAlert()) alert->tapButton(0);
  // When the withdrawal is still open it is closed here, so the wallet can present a new one.
  if (!closedFirst) wallet->dismissViewControllerAnimated(false);
  wallet->Withdrawals();
  const auto again = presentedBy<WithdrawVC>(*wallet);
  ASSERT_NE(again, nullptr);
  // The new withdrawal screen must start from the reduced balance, not from 86.50.
  EXPECT_EQ(textOf(*again, "lblAccountAmount"), "36.50元");
}

INSTANTIATE_TEST_SUITE_P(Screens, AcceptedWithdrawalTest, ::testing::Values(false, true),
                         [](const auto& tested) {
                           return tested.param ? "ClosedFirst" : "StillOpen";
                         });

TEST_F(MyWalletTest, AReplyAfterTheWalletClosedIsDropped) {
  std::weak_ptr<MyWalletVC> watched;
  {
    const auto wallet = open<MyWalletVC>("myWalletVC");
    watched = wallet;
    wallet->back();
  }
  EXPECT_TRUE(watched.expired()) << "nothing keeps a closed wallet";
  // No expectation follows: the reply only has to be handled without the closed wallet.
  answerJson("walker/payment-list", walletReply("77.50", List{kPayment}));
}

}  // namespace
}  // namespace wallet::test
