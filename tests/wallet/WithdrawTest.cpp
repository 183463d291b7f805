// The withdrawal: its checks in order, the request and its answers, and the button while a
// withdrawal is on its way.
#include "wallet/WithdrawVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/ui/TextField.h"
#include "tests/wallet/WalletFixture.h"

namespace wallet::test {
namespace {

using platform::Dictionary;
using platform::Value;
using platform::ui::TextField;

// The default balance. An amount of "100" is accepted and "100.01" is refused as too much.
constexpr const char* kBalance = "100.00";

class WithdrawTest : public WalletFixture {
 protected:
  // The phone, account, name and verify_id 77 are stored so that a valid amount and code pass
  // every check; a case removes one key to fail one check.
  void SetUp() override {
    WalletFixture::SetUp();
    defaults().setObject("13800000000", "phoneNumber");
    defaults().setObject("wang@example.com", "alipay_account");
    defaults().setObject("王师傅", "account_name");
    defaults().setObject(77, "verify_id");
  }

  std::shared_ptr<WithdrawVC> openWithdrawal(std::string balance = kBalance) {
    auto screen =
        std::dynamic_pointer_cast<WithdrawVC>(Utility::controllerWithIdentifier("withdrawVC"));
    // The balance is set before the screen is presented, so its label shows it on appearing, for
    // example "77.50元".
    screen->setStrMoney(std::move(balance));
    rootScreen()->presentViewController(screen, true);
    return screen;
  }
  void fill(WithdrawVC& screen, const std::string& amount, const std::string& code) {
    named<TextField>(screen, "txtWithdrawalMoney")->setText(amount);
    named<TextField>(screen, "txtCode")->setText(code);
  }
  // Counts the withdrawal requests sent so far.
  std::size_t withdrawals() const { return requestsTo("payment/ali-create-trans"); }
};

TEST_F(WithdrawTest, ShowsTheBalanceAndTheStoredPhone) {
  const auto screen = openWithdrawal("77.50");
  EXPECT_EQ(textOf(*screen, "lblAccountAmount"), "77.50元");
  EXPECT_EQ(textOf(*screen, "lblPhone"), "13800000000");
  EXPECT_EQ(named<TextField>(*screen, "txtCode")->delegate(), screen);
}

// The designated initialisers keep the defaults: code "1234" and no key removed.
struct CheckCase {
  const char* name;
  const char* amount;
  const char* code = "1234";
  const char* removedKey = "";
  const char* message = "";  // empty: the withdrawal is sent
};

void PrintTo(const CheckCase& tested, std::ostream* os) {
  *os << tested.name;
}

class WithdrawalCheckTest : public WithdrawTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(WithdrawalCheckTest, ChecksInOrderAndSendsOnlyWhatPasses) {
  // An empty removedKey means nothing is removed.
  if (*GetParam().removedKey != '\0') defaults().removeObjectForKey(GetParam().removedKey);
  const auto screen = openWithdrawal();
  fill(*screen, GetParam().amount, GetParam().code);

  screen->withdrawButton();

  if (*GetParam().message != '\0') {
    // Every check alert has an empty title and the button "知道了".
    EXPECT_EQ(shownAlert(), std::string("|") + GetParam().message + "|知道了");
    EXPECT_EQ(withdrawals(), 0U);
    return;
  }
  EXPECT_EQ(frontAlert(), nullptr);
  ASSERT_EQ(withdrawals(), 1U);
  const Dictionary& form = sent("payment/ali-create-trans");
  // verify_id is stored as the number 77 but is sent as the text "77".
  EXPECT_EQ(form["trans_price"], Value(GetParam().amount)) << "the amount exactly as typed";
  EXPECT_EQ(form["verify_code"], Value("1234"));
  EXPECT_EQ(form["verify_id"], Value("77"));
  EXPECT_EQ(form["alipay_account"], Value("wang@example.com"));
  EXPECT_EQ(form["account_name"], Value("王师傅"));
}

// The amount's format is checked first. It must be digits, optionally followed by a point with one
// or two decimals, with no sign, blank, exponent or bare point. The balance comes next, so
// "100.001" fails on format rather than on the balance, and "500" with no code fails on the
// balance before the code is checked. An account or a name missing from the defaults gives the
// same message.
INSTANTIATE_TEST_SUITE_P(
    Checks, WithdrawalCheckTest,
    ::testing::Values(
        CheckCase{.name = "Empty", .amount = "", .message = WithdrawVC::kAmountMessage},
        CheckCase{.name = "BelowACent", .amount = "0.009", .message = WithdrawVC::kAmountMessage},
        CheckCase{.name = "ACent", .amount = "0.01"},
        CheckCase{.name = "OneDecimal", .amount = "20.5"},
        CheckCase{.name = "TwoDecimals", .amount = "20.99"},
        CheckCase{
            .name = "ThreeDecimals", .amount = "0.015", .message = WithdrawVC::kAmountMessage},
        CheckCase{.name = "ThreeDecimalsOfAWhole",
                  .amount = "20.999",
                  .message = WithdrawVC::kAmountMessage},
        CheckCase{.name = "ThreeDecimalsAboveTheBalance",
                  .amount = "100.001",
                  .message = WithdrawVC::kAmountMessage},
        CheckCase{.name = "Letters", .amount = "abc", .message = WithdrawVC::kAmountMessage},
        CheckCase{
            .name = "DigitsThenLetters", .amount = "12abc", .message = WithdrawVC::kAmountMessage},
        CheckCase{.name = "Exponent", .amount = "1e2", .message = WithdrawVC::kAmountMessage},
        CheckCase{.name = "LeadingBlank", .amount = " 5", .message = WithdrawVC::kAmountMessage},
        CheckCase{.name = "Signed", .amount = "+5", .message = WithdrawVC::kAmountMessage},
        CheckCase{
            .name = "PointWithoutDecimals", .amount = "5.", .message = WithdrawVC::kAmountMessage},
        CheckCase{.name = "EqualToTheBalance", .amount = "100"},
        CheckCase{
            .name = "AboveTheBalance", .amount = "100.01", .message = WithdrawVC::kTooMuchMessage},
        CheckCase{
            .name = "NoCode", .amount = "20", .code = "", .message = WithdrawVC::kCodeMessage},
        CheckCase{.name = "NoAccount",
                  .amount = "20",
                  .removedKey = "alipay_account",
                  .message = WithdrawVC::kNoAccountMessage},
        CheckCase{.name = "NoName",
                  .amount = "20",
                  .removedKey = "account_name",
                  .message = WithdrawVC::kNoAccountMessage},
        CheckCase{.name = "AboveTheBalanceBeforeNoCode",
                  .amount = "500",
                  .code = "",
                  .message = WithdrawVC::kTooMuchMessage}),
    app::test::CaseName());

TEST_F(WithdrawTest, ABalanceOfNoneRefusesEveryAmount) {
  // With a balance of "0.00", even the smallest valid amount, 0.01, is too much.
  const auto screen = openWithdrawal("0.00");
  fill(*screen, "0.01", "1234");
  screen->withdrawButton();
  EXPECT_EQ(shownAlert(), std::string("|") + WithdrawVC::kTooMuchMessage + "|知道了");
}

// The reply text, the alert it should show as title|message|button, and the balance text left
// afterwards.
struct AnswerCase {
  const char* name;
  const char* reply;  // null: a transport failure
  std::string alert;  // empty: none
  const char* balanceAfter;
};

void PrintTo(const AnswerCase& tested, std::ostream* os) {
  *os << tested.name;
}

class WithdrawalAnswerTest : public WithdrawTest,
                             public ::testing::WithParamInterface<AnswerCase> {};

// 50 of 86.50: a second 50 is more than an accepted first one leaves.
TEST_P(WithdrawalAnswerTest, ShowsTheAnswerAndChecksTheNextTapAgainstWhatIsLeft) {
  // An accepted 50 leaves 86.50 − 50 = 36.50, so a second 50 is refused as too much without being
  // sent. A refusal or a transport failure keeps 86.50, so the second tap sends again, making two
  // requests.
  constexpr const char* kHeld = "86.50";
  const auto screen = openWithdrawal(kHeld);
  fill(*screen, "50", "1234");
  screen->withdrawButton();
  // The withdrawing flag is set while the request is unanswered.
  EXPECT_TRUE(screen->isWithdrawing());

  // The withdrawal's request index in the fake transport, used to reply to it or fail it.
  const std::size_t sent = transport_->indexOf("payment/ali-create-trans");
  if (GetParam().reply != nullptr) {
    transport_->replyText(sent, GetParam().reply);
  } else {
    transport_->fail(sent, platform::TransportError{});
  }
  loop_.runUntilIdle();

  EXPECT_EQ(shownAlert(), GetParam().alert);
  EXPECT_FALSE(screen->isWithdrawing());
  EXPECT_EQ(named<TextField>(*screen, "txtWithdrawalMoney")->text(), "50") << "the form stays";
  EXPECT_EQ(screen->strMoney(), GetParam().balanceAfter);
  EXPECT_EQ(textOf(*screen, "lblAccountAmount"), std::string(GetParam().balanceAfter) + "元");
  // The answer's alert is dismissed, so the check after the second tap sees only the alert that
  // tap raises.
  if (auto alert = frontAlert()) alert->tapButton(0);

  screen->withdrawButton();
  // A change in the balance shows that the answer accepted the withdrawal.
  const bool accepted = GetParam().balanceAfter != std::string(kHeld);
  EXPECT_EQ(withdrawals(), accepted ? 1U : 2U);
  EXPECT_EQ(shownAlert(),
            accepted ? std::string("|") + WithdrawVC::kTooMuchMessage + "|知道了" : "");
}

// A refusal shows data.error_message, or an empty message when the reply has none. A transport
// failure shows no alert and keeps the balance.
INSTANTIATE_TEST_SUITE_P(
    Answers, WithdrawalAnswerTest,
    ::testing::Values(AnswerCase{"Accepted", R"({"success":1,"data":{}})",
                                 "已提交|提现请求已发出，请耐心等待审核！|取消", "36.50"},
                      AnswerCase{
                          "RefusedWithAMessage",
                          R"({"success":0,"error_code":5001,"data":{"error_message":"余额不足"}})",
                          "提现请求更改状态失败|余额不足|取消", "86.50"},
                      AnswerCase{"RefusedWithoutAMessage", R"({"success":0,"error_code":5001})",
                                 "提现请求更改状态失败||取消", "86.50"},
                      AnswerCase{"TransportFailure", nullptr, "", "86.50"}),
    app::test::CaseName());

// While a withdrawal is unanswered, later taps send nothing and raise no alert, even with both
// fields emptied.
TEST_F(WithdrawTest, ASecondTapWhileAWithdrawalIsOnItsWaySendsNothing) {
  const auto screen = openWithdrawal();
  fill(*screen, "20", "1234");
  screen->withdrawButton();
  screen->withdrawButton();
  fill(*screen, "", "");
  screen->withdrawButton();
  EXPECT_EQ(withdrawals(), 1U);
  EXPECT_EQ(frontAlert(), nullptr) << "not even the checks run";
}

// With no verify_id stored, nothing is sent, the failure alert shows with an empty message, and
// the withdrawing flag is cleared again.
TEST_F(WithdrawTest, WithoutAStoredCodeIdNothingIsSentAndTheFailureShows) {
  defaults().removeObjectForKey("verify_id");
  const auto screen = openWithdrawal();
  fill(*screen, "20", "1234");
  screen->withdrawButton();
  loop_.runUntilIdle();
  EXPECT_EQ(withdrawals(), 0U);
  EXPECT_EQ(shownAlert(), "提现请求更改状态失败||取消");
  EXPECT_FALSE(screen->isWithdrawing());
}

// The screen is closed while its request is unanswered. The weak pointer expiring shows that the
// pending request does not keep the screen alive, and the late answer raises no alert.
TEST_F(WithdrawTest, AnAnswerAfterTheScreenClosedIsDropped) {
  std::weak_ptr<WithdrawVC> watched;
  {
    const auto screen = openWithdrawal();
    watched = screen;
    fill(*screen, "20", "1234");
    screen->withdrawButton();
    screen->back();
  }
  EXPECT_TRUE(watched.expired());
  answer("payment/ali-create-trans", R"({"success":1})");
  EXPECT_EQ(frontAlert(), nullptr);
}

// Typing makes the amount field the first responder, and pressing return makes it give that up.
TEST_F(WithdrawTest, ReturnGivesUpTheKeyboard) {
  const auto screen = openWithdrawal();
  const auto amount = named<TextField>(*screen, "txtWithdrawalMoney");
  amount->typeText("5");
  EXPECT_TRUE(amount->isFirstResponder());
  EXPECT_TRUE(amount->pressReturn());
  EXPECT_FALSE(amount->isFirstResponder());
}

}  // namespace
}  // namespace wallet::test
