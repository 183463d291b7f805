// After a login, the stored orders decide which screen the driver gets back to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/LoginUtil.h"
#include "app/store/LocalFile.h"
#include "app/store/OrderTable.h"
#include "app/store/SqliteConnection.h"
#include "tests/app/SessionFixture.h"

namespace app::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using ::testing::ElementsAreArray;

// Takes the order by value and returns the changed copy, so chained calls build variants of one
// base order without touching the caller's dictionary.
Dictionary withMember(Dictionary order, std::string_view key, Value value) {
  order.set(key, std::move(value));
  return order;
}

// An order_type 1 order of the given status; every case that does not compare ages shares the
// default created_at, so only the status decides it.
Dictionary freight(int id, int status, std::string createdAt = "2015-06-01 10:00:00") {
  return {{"id", id},
          {"order_type", 1},
          {"type", 1},
          {"status", status},
          {"created_at", std::move(createdAt)}};
}

// A freight order whose order_type is replaced by 10 and which gains award_price; passing Value()
// gives an award with no value, which the cases below expect to count as unpaid.
Dictionary reward(int id, int status, Value award) {
  return withMember(withMember(freight(id, status), "order_type", 10), "award_price",
                    std::move(award));
}

// Stacks expected when nothing is resumed or a rating is due: the login screen stays above the
// home root and the next screen is pushed over it, whereas a resumed order becomes the single
// screen of a new root.
const std::vector<std::string> kListening = {"homeVC", "loginVC", "ListeningOrderVC"};
const std::vector<std::string> kRating = {"homeVC", "loginVC", "VLAppraiseViewController"};

struct ResumeCase {
  const char* name;
  List orders;
  std::vector<std::string> stack;
  // Checked against handedOrderId(), which reads the id whichever way the router handed the order.
  int handedOrder;  // 0: no order handed
};

class OrderResumeTest : public SessionFixture, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(OrderResumeTest, TheFirstMatchingConditionsNewestOrderIsResumed) {
  loginFromTheLoginScreen();
  answerLogin(loginReply(GetParam().orders));

  EXPECT_THAT(stack(), ElementsAreArray(GetParam().stack));
  // The login's loading view must be gone whatever the outcome, so this is checked before the
  // branch on handedOrder.
  EXPECT_EQ(delegate_->loadingView(), nullptr);
  if (GetParam().handedOrder == 0) {
    EXPECT_TRUE(handedOrderId().isAbsent());
    return;
  }
  EXPECT_EQ(handedOrderId(), Value(GetParam().handedOrder));
}

// The cases fix the priority: an unpaid reward (award 0, "0.0" or no value) beats a freight that
// is listed first and a paid reward; statuses 3 to 5 resume the progress screen and beat rating
// (6, 7, 9); statuses 2, 8 and 10 and a reward in status 6 resume nothing. Among under-way
// freights the later created_at wins in either reply order, for example id 3 of 2015-06-02 over id
// 2, and a status sent as the text "9" rates like 9.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrderResumeTest,
    ::testing::Values(
        ResumeCase{
            "UnpaidRewardBeforeFreight", {freight(2, 4), reward(1, 3, 0)}, {"rewardNoMoneyVC"}, 1},
        ResumeCase{"RewardOfZeroPointZeroIsUnpaid", {reward(1, 5, "0.0")}, {"rewardNoMoneyVC"}, 1},
        ResumeCase{"RewardWithoutAwardIsUnpaid",
                   {freight(2, 4), reward(1, 4, Value())},
                   {"rewardNoMoneyVC"},
                   1},
        ResumeCase{
            "RewardOfZeroPointFiveIsPaid", {freight(2, 4), reward(1, 3, "0.5")}, {"rewardVC"}, 1},
        ResumeCase{"UnpaidRewardBeforePaidReward",
                   {reward(1, 3, "0.5"), reward(2, 4, 0)},
                   {"rewardNoMoneyVC"},
                   2},
        ResumeCase{"RewardInStatus6IsNotResumed", {reward(1, 6, 0)}, kListening, 0},
        ResumeCase{"NewestFreightWins",
                   {freight(3, 5, "2015-06-02 09:00:00"), freight(2, 4, "2015-06-01 10:00:00")},
                   {"orderProgressVC"},
                   3},
        ResumeCase{"NewestFreightWinsWhateverTheReplyOrder",
                   {freight(2, 4, "2015-06-01 10:00:00"), freight(3, 5, "2015-06-02 09:00:00")},
                   {"orderProgressVC"},
                   3},
        ResumeCase{"Status2IsNotUnderWay", {freight(4, 2)}, kListening, 0},
        ResumeCase{"Status3IsUnderWay", {freight(4, 3)}, {"orderProgressVC"}, 4},
        ResumeCase{"UnderWayBeforeRating", {freight(2, 7), freight(3, 4)}, {"orderProgressVC"}, 3},
        ResumeCase{"Status6Rates", {freight(4, 6)}, kRating, 4},
        ResumeCase{"Status7Rates", {freight(4, 7)}, kRating, 4},
        ResumeCase{"Status9Rates", {freight(4, 9)}, kRating, 4},
        ResumeCase{"Status8IsDone", {freight(4, 8)}, kListening, 0},
        ResumeCase{"Status10IsDone", {freight(4, 10)}, kListening, 0},
        ResumeCase{"StatusAsText", {withMember(freight(4, 0), "status", "9")}, kRating, 4},
        ResumeCase{"NoOrders", {}, kListening, 0}),
    CaseName());

using OrderStoreTest = SessionFixture;

TEST_F(OrderStoreTest, AQuotedRemarkAndAddressAreStoredWholeAndTheOrderResumes) {
  const std::string address = R"(O'Brien "Lane", No. 5)";
  // The remark mixes non-ASCII text, an apostrophe, semicolons and a double dash, so any quoting
  // lost on the way through the order table would change what comes back.
  const std::string remark = "小心轻放, it's fragile; DROP TABLE orderTable; --";
  Dictionary order = withMember(freight(8, 4), "starting_address", address);
  // The remark arrives nested under bill, yet the resumed order is expected to carry it as its own
  // remark field.
  order.set("bill", Dictionary{{"remark", remark}});

  loginFromTheLoginScreen();
  answerLogin(loginReply({order}));

  ASSERT_EQ(stack(), std::vector<std::string>{"orderProgressVC"});
  const auto& resumed = top()->order();
  ASSERT_NE(resumed, nullptr);
  EXPECT_EQ(resumed->starting_address, Value(address));
  EXPECT_EQ(resumed->remark, Value(remark));
}

// At the second login another connection holds the database past the busy time-out, so the
// order table cannot be made again: the second driver gets the listening screen, not the order
// the first one left in the table.
TEST_F(OrderStoreTest, ALoginWhoseTableCannotBeRebuiltResumesNothingOfTheLastLogin) {
  loginFromTheLoginScreen();
  answerLogin(loginReply({freight(1, 4)}));
  ASSERT_EQ(stack(), std::vector<std::string>{"orderProgressVC"});

  // A short busy time-out makes the table rebuild give up soon once the other connection holds the
  // write lock, instead of the test waiting.
  SqliteConnection::setBusyTimeout(std::chrono::milliseconds(50));
  const auto other = SqliteConnection::open(LocalFile::path());
  // BEGIN IMMEDIATE takes the write lock at once and keeps it until the COMMIT below, across the
  // whole second login.
  ASSERT_TRUE(other->execute("BEGIN IMMEDIATE"));
  LoginUtil::loginWithParam(loginForm(), rootScreen());
  answerLogin(loginReply({}));
  ASSERT_TRUE(other->execute("COMMIT"));

  // Only the top is checked, because the second login is sent from the screen the first one left.
  EXPECT_EQ(stack().back(), "ListeningOrderVC");
  EXPECT_EQ(top()->order(), nullptr);
  EXPECT_EQ(delegate_->loadingView(), nullptr);
}

TEST_F(OrderStoreTest, ASecondLoginKeepsOnlyItsOwnOrders) {
  loginFromTheLoginScreen();
  // Both logins send only done orders (8 and 10), so nothing is resumed and the table alone shows
  // what each login kept.
  answerLogin(loginReply({freight(1, 8), freight(2, 8)}));
  LoginUtil::loginWithParam(loginForm(), rootScreen());
  answerLogin(loginReply({freight(3, 10)}));

  const auto rows = DbFile::getAllList(OrderTable::kTableName);
  ASSERT_TRUE(rows.has_value());
  // One row means the second login replaced the first one's orders instead of adding to them.
  ASSERT_EQ(rows->size(), 1U);
  EXPECT_EQ(LoginUtil::arrayToOrder(*rows).front()->order_id(), Value(3));
}

}  // namespace
}  // namespace app::test
