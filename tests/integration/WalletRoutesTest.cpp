// The stand-in server's wallet, history and announcement answers, kept consistent with the orders
// its drivers finished.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/integration/AnsweredReply.h"
#include "tools/standin-server/AnnouncementRoutes.h"
#include "tools/standin-server/DispatchData.h"
#include "tools/standin-server/HistoryRoutes.h"
#include "tools/standin-server/WalletRoutes.h"

namespace standin {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;

// Driver 1 of the demo data, signed in.
const Dictionary kWang{{"walker_id", "1"}, {"token", "standin-token-1"}};

// Copies form and sets each key of more over it, so with(kWang, {{"token", "x"}}) keeps walker_id
// and swaps only the token.
Dictionary with(Dictionary form, const Dictionary& more) {
  for (const auto& [key, value] : more) form.set(key, value);
  return form;
}

class WalletRoutesTest : public ::testing::Test {
 protected:
  // Spelled standin::answered so the call reaches the free function rather than this member of the
  // same name.
  Value answered(std::string_view path, const Dictionary& form) {
    return standin::answered(data_, path, form);
  }
  // Defaults to driver 1 signed in. The data holds the balance and payments the tests compare.
  Value wallet(const Dictionary& driver = kWang) {
    return answered("/walker/payment-list", driver)["data"];
  }
  // The "verify_id" of a code texted to the phone.
  std::string codeIdFor(const char* phone) {
    // description renders the id as text whatever type the server gave it, ready to be sent back
    // in a form.
    return answered("/walker/message-verify", {{"phone", phone}})["data"]["verify_id"]
        .description();
  }
  Value withdraw(const char* amount, const char* code = "1234", const Dictionary& driver = kWang,
                 const char* phone = "13800000000") {
    return answered("//payment/ali-create-trans", with(driver, {{"alipay_account", "x"},
                                                                {"account_name", "y"},
                                                                {"trans_price", amount},
                                                                {"verify_id", codeIdFor(phone)},
                                                                {"verify_code", code}}));
  }

  // Fresh per test, so withdrawals and bindings in one test never change another's balance.
  DispatchData data_;
};

TEST_F(WalletRoutesTest, TheWalletHoldsTheFareOfEachFinishedOrder) {
  const Value shown = wallet();
  // The balance comes as text with two decimals, while each payment's walker_fee is a number:
  // "71.60" against 71.6.
  EXPECT_EQ(shown["balance"], Value("71.60"));
  ASSERT_EQ(shown["payments"].count(), 1U) << "the order under way credits nothing yet";
  const Value& payment = shown["payments"].at(0);
  EXPECT_EQ(payment["walker_fee"], Value(71.6));
  EXPECT_EQ(payment["updated_at"], Value("2015-05-20 16:20:00"));
  EXPECT_EQ(payment["owner"]["name"], Value("赵先生"));
}

TEST_F(WalletRoutesTest, AnOrderFinishedLaterIsCreditedToo) {
  // Two of the new driver's orders are credited: status 6 with total_cost 40, and status 10 whose
  // only figure is its bill total "12.25". The status 4 order is not, so 40 + 12.25 = 52.25 over
  // two payments.
  data_.addDriver(
      {.password = "pw",
       .walker = {{"id", 9}, {"phone", "13700000000"}, {"token", "t9"}},
       .orders = {
           Dictionary{{"id", 300}, {"status", 6}, {"total_cost", 40}},
           Dictionary{{"id", 301}, {"status", 4}, {"total_cost", 10}},
           Dictionary{{"id", 302}, {"status", 10}, {"bill", Dictionary{{"total", "12.25"}}}}}});
  const Value shown = wallet({{"walker_id", "9"}, {"token", "t9"}});
  EXPECT_EQ(shown["balance"], Value("52.25"));
  EXPECT_EQ(shown["payments"].count(), 2U);
}

TEST_F(WalletRoutesTest, EveryWalletPathChecksTheDriver) {
  // The paths are the ones the tests use elsewhere, double slashes included. A token other than
  // driver 1's must be refused on each.
  for (const char* path : {"/walker/payment-list", "/walker/bind-ali-account",
                           "//payment/ali-create-trans", "//payment/ali-trans-history",
                           "//walker/history", "/walker/track", "/walker/notification-list"}) {
    EXPECT_EQ(answered(path, {{"walker_id", "1"}, {"token", "stolen"}})["error_code"],
              Value(kLoginExpired))
        << path;
  }
}

TEST_F(WalletRoutesTest, BindingTakesAnSmsCodeTextedToTheDriverAndReplacesTheAccount) {
  // The account fields and the accepted code "1234". Only verify_id varies between the attempts
  // below.
  const Dictionary account = with(
      kWang,
      {{"alipay_account", "new@example.com"}, {"account_name", "王五"}, {"verify_code", "1234"}});
  const auto bind = [&](const Dictionary& code) {
    return answered("/walker/bind-ali-account", with(account, code));
  };
  // Three ways to get kWrongCode: no verify_id, an id issued for another phone, and the right id
  // with a wrong code.
  EXPECT_EQ(bind({})["error_code"], Value(kWrongCode)) << "no code id";
  EXPECT_EQ(bind({{"verify_id", codeIdFor("13900000000")}})["error_code"], Value(kWrongCode))
      << "a code texted to another phone";
  EXPECT_EQ(bind({{"verify_id", codeIdFor("13800000000")}, {"verify_code", "9999"}})["error_code"],
            Value(kWrongCode));

  const std::string id = codeIdFor("13800000000");
  EXPECT_EQ(bind({{"verify_id", id}})["success"], Value(1));
  EXPECT_EQ(bind({{"verify_id", id}})["error_code"], Value(kWrongCode)) << "a code serves once";
  // A later login reports the account the bind stored.
  const Value login = answered("/walker/login", {{"phone", "13800000000"}, {"password", "123456"}});
  EXPECT_EQ(login["data"]["account"]["alipay_account"], Value("new@example.com"));
}

// One refused withdrawal: the case name, the amount and code typed, and the error_code and message
// expected.
struct RefusalCase {
  const char* name;
  const char* amount;
  const char* code;
  int errorCode;
  const char* message;
};

// Test listings show the case's name instead of the struct's bytes.
void PrintTo(const RefusalCase& tested, std::ostream* os) {
  *os << tested.name;
}

class WithdrawalRefusalTest : public WalletRoutesTest,
                              public ::testing::WithParamInterface<RefusalCase> {};

// Whatever the refusal, driver 1's balance stays 71.60, so nothing is taken before every check
// passes.
TEST_P(WithdrawalRefusalTest, RefusesWithAMessageAndKeepsTheBalance) {
  const Value reply = withdraw(GetParam().amount, GetParam().code);
  EXPECT_EQ(reply["error_code"], Value(GetParam().errorCode));
  EXPECT_EQ(reply["data"]["error_message"], Value(GetParam().message));
  EXPECT_EQ(wallet()["balance"], Value("71.60"));
}

// An amount must be a positive number with at most two decimals and no unit. 71.61 is well formed
// but one cent above the 71.60 balance, hence kNoFunds rather than kBadAmount.
INSTANTIATE_TEST_SUITE_P(
    Refusals, WithdrawalRefusalTest,
    ::testing::Values(RefusalCase{"WrongCode", "20", "9999", kWrongCode, "验证码错误"},
                      RefusalCase{"NotANumber", "abc", "1234", kBadAmount, "提现金额不正确"},
                      RefusalCase{"Zero", "0", "1234", kBadAmount, "提现金额不正确"},
                      RefusalCase{"ThirdDecimal", "1.234", "1234", kBadAmount, "提现金额不正确"},
                      RefusalCase{"Negative", "-5", "1234", kBadAmount, "提现金额不正确"},
                      RefusalCase{"WithAUnit", "5元", "1234", kBadAmount, "提现金额不正确"},
                      RefusalCase{"AboveTheBalance", "71.61", "1234", kNoFunds, "余额不足"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Driver 2 asks for the code on his own phone, so the refusal is kNoAccount and not a code
// mismatch.
TEST_F(WalletRoutesTest, ADriverWithoutAnAccountCannotWithdraw) {
  const Value reply =
      withdraw("1", "1234", {{"walker_id", "2"}, {"token", "standin-token-2"}}, "13900000000");
  EXPECT_EQ(reply["error_code"], Value(kNoAccount));
}

TEST_F(WalletRoutesTest, AWithdrawalIsListedAndTakenFromTheBalanceUnlessRefused) {
  // 71.60 − 20 − 7.5 = 44.10.
  EXPECT_EQ(withdraw("20")["success"], Value(1));
  EXPECT_EQ(withdraw("7.5")["success"], Value(1));
  EXPECT_EQ(wallet()["balance"], Value("44.10"));

  const Value trans = answered("//payment/ali-trans-history", kWang)["data"]["trans"];
  ASSERT_EQ(trans.count(), 2U);
  // Newest first, so at(1) is the 20 withdrawal. Status 1 is its state on submission, and its
  // account fields come from the driver's bound account.
  EXPECT_EQ(trans.at(0)["trans_price"], Value(7.5)) << "newest first";
  EXPECT_EQ(trans.at(1)["status"], Value(1));
  EXPECT_EQ(trans.at(1)["account"], Value("wang@example.com"));
  EXPECT_EQ(trans.at(1)["account_name"], Value("王师傅"));

  const Value moved = answered("/standin/transfer-status",
                               {{"id", trans.at(1)["id"].description()}, {"status", "-1"}});
  EXPECT_EQ(moved["data"]["status"], Value(-1));
  EXPECT_EQ(wallet()["balance"], Value("64.10")) << "a refused withdrawal gives the money back";
  // An unknown transfer id gets kUnknownTransfer.
  EXPECT_EQ(answered("/standin/transfer-status", {{"id", "99"}, {"status", "4"}})["error_code"],
            Value(kUnknownTransfer));
}

TEST_F(WalletRoutesTest, TheBalanceIsWithdrawnToTheCent) {
  // 0.1 + 0.2 + 71.3 = 71.6. As binary doubles 0.1 + 0.2 is not exactly 0.3, and the exact 0.00
  // expected and the refused extra cent leave no room for such a residue.
  EXPECT_EQ(withdraw("0.1")["success"], Value(1));
  EXPECT_EQ(withdraw("0.2")["success"], Value(1));
  EXPECT_EQ(withdraw("71.3")["success"], Value(1)) << "what is left, exactly";
  EXPECT_EQ(wallet()["balance"], Value("0.00"));
  EXPECT_EQ(withdraw("0.01")["error_code"], Value(kNoFunds));
}

TEST_F(WalletRoutesTest, TheHistoryHoldsFinishedAndCancelledOrdersWithTheirBills) {
  // Driver 9's cancelled order, status -3, is listed, and his status 4 order is not.
  data_.addDriver({.password = "pw",
                   .walker = {{"id", 9}, {"phone", "13700000000"}, {"token", "t9"}},
                   .orders = {Dictionary{{"id", 300}, {"status", -3}, {"owner_id", 7}},
                              Dictionary{{"id", 301}, {"status", 4}}}});
  const Value wang = answered("//walker/history", kWang)["data"]["orders"];
  ASSERT_EQ(wang.count(), 1U);
  const Value& finished = wang.at(0);
  // Order 100, the one finished order of driver 1, with its owner and bill embedded.
  EXPECT_EQ(finished["id"], Value(100));
  EXPECT_EQ(finished["owner"]["name"], Value("赵先生"));
  EXPECT_EQ(finished["updated_at"], Value("2015-05-20 16:20:00"));
  EXPECT_EQ(finished["bill"]["total"], Value(71.6));
  EXPECT_EQ(finished["bill"]["walking_time"], Value(35));
  EXPECT_EQ(finished["bill"]["base_price"], Value(30));
  EXPECT_EQ(finished["bill"]["other_fee"], Value(5));

  const Value other = answered("//walker/history", {{"walker_id", "9"}, {"token", "t9"}});
  ASSERT_EQ(other["data"]["orders"].count(), 1U);
  // The cancelled order carries a null bill.
  EXPECT_TRUE(other["data"]["orders"].at(0)["bill"].isNull());
}

TEST_F(WalletRoutesTest, TheTrackIsTheRecordedOneElseAStraightLine) {
  // Order 100 has no recorded route, so kStraightRoutePoints points are made. The start latitude
  // and the end longitude are checked here.
  const Value straight = answered("/walker/track", with(kWang, {{"order_id", "100"}}));
  const Value& points = straight["data"]["locations"];
  ASSERT_EQ(points.count(), static_cast<std::size_t>(kStraightRoutePoints));
  EXPECT_EQ(points.at(0)["latitude"], Value(31.2304));
  EXPECT_EQ(points.at(kStraightRoutePoints - 1)["longitude"], Value(121.3203));

  data_.addDriver({.password = "pw",
                   .walker = {{"id", 9}, {"phone", "13700000000"}, {"token", "t9"}},
                   .orders = {Dictionary{
                       {"id", 300},
                       {"status", 8},
                       {"walk_locations", List{Dictionary{{"latitude", 1}, {"longitude", 2}}}}}}});
  const Dictionary nine{{"walker_id", "9"}, {"token", "t9"}};
  // A recorded walk_locations list is returned as it is, one point here.
  EXPECT_EQ(
      answered("/walker/track", with(nine, {{"order_id", "300"}}))["data"]["locations"].count(),
      1U);
  // Driver 9 asking for driver 1's order gets kUnknownOrder.
  EXPECT_EQ(answered("/walker/track", with(nine, {{"order_id", "100"}}))["error_code"],
            Value(kUnknownOrder));
}

TEST_F(WalletRoutesTest, TheOwnerHistoryKnowsTheDriverByHisTokenAlone) {
  // Only the token is sent, with no walker_id. Both orders are driver 1's, each with his walker
  // record, and the second with its bill.
  const Value orders = answered("/owner/history", {{"token", "standin-token-1"}})["data"]["orders"];
  ASSERT_EQ(orders.count(), 2U);
  EXPECT_EQ(orders.at(0)["walker"]["name"], Value("王师傅"));
  EXPECT_EQ(orders.at(1)["bill"]["total"], Value(71.6));
  // An unknown token and a missing one both get kLoginExpired.
  EXPECT_EQ(answered("/owner/history", {{"token", "nobody"}})["error_code"], Value(kLoginExpired));
  EXPECT_EQ(answered("/owner/history", {})["error_code"], Value(kLoginExpired));
}

TEST_F(WalletRoutesTest, NoticesAreListedFetchedByIdAndPublished) {
  // Listing needs the sign-in, but fetching one notice sends only its id.
  EXPECT_EQ(answered("/walker/notification-list", kWang)["data"]["notifications"].count(), 2U);
  EXPECT_EQ(answered("/walker/notification", {{"id", "2"}})["data"]["detail"]["updated_at"],
            Value("2016-03-01 08:30:00"));
  EXPECT_EQ(answered("/walker/notification", {{"id", "9"}})["error_code"], Value(kUnknownNotice));

  // Published with status 1, the notice is appended last at index 2, and is read back by the id
  // the list gives it.
  const Value published = answered("/standin/announcement",
                                   {{"title", "新公告"}, {"content", "正文"}, {"status", "1"}});
  EXPECT_EQ(published["data"]["status"], Value(1));
  const Value list = answered("/walker/notification-list", kWang)["data"]["notifications"];
  ASSERT_EQ(list.count(), 3U);
  EXPECT_EQ(list.at(2)["title"], Value("新公告"));
  EXPECT_EQ(answered("/walker/notification",
                     {{"id", list.at(2)["id"].description()}})["data"]["detail"]["content"],
            Value("正文"));
}

}  // namespace
}  // namespace standin
