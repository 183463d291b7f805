// Pushes that arrive while the application runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "tests/app/AppFixture.h"

namespace app::test {
namespace {

using platform::Dictionary;
using platform::Value;
using platform::ui::Application;

// The notification names log_ is built with; the per-order names with other ids need a log of
// their own.
const std::vector<std::string> kNames{"getBroadcastingOrders", "beetedOrder", "receiveCellNoti123",
                                      "OrderStatusChange"};

class PushTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Launching in SetUp means every payload arrives while the application runs, not as a launch
    // push.
    launch();
  }

  // Delivers the payload as the push service does and returns what was posted.
  const std::vector<platform::Notification>& deliver(const Dictionary& payload) {
    Application::shared().deliverRemoteNotification(payload);
    // The list keeps every post since the test began, so a test that delivers several payloads
    // sees all of them together.
    return log_.posted;
  }

  NotificationLog log_{kNames};
};

struct AgeCase {
  const char* name;
  // Negative when the send time lies ahead of the clock.
  double age;  // seconds from the send time to now
  bool actedOn;
};

class PushAgeTest : public PushTest, public ::testing::WithParamInterface<AgeCase> {};

// The clock is moved and the send time kept; the cases place the cut between 1799.9 (acted on) and
// 1800 (ignored), and a message sent an hour ahead is still acted on.
TEST_P(PushAgeTest, OnlyMessagesAtMost1799WholeSecondsOldAreActedOn) {
  const platform::Date sent = kStart;
  clock_->set(sent + GetParam().age);
  EXPECT_EQ(deliver(payload(2001, sent, {{"order_id", 123}})).size(), GetParam().actedOn ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(Running, PushAgeTest,
                         ::testing::Values(AgeCase{"Now", 0, true}, AgeCase{"Age1799", 1799, true},
                                           AgeCase{"Age1799Point9", 1799.9, true},
                                           AgeCase{"Age1800", 1800, false},
                                           AgeCase{"Age1800Point5", 1800.5, false},
                                           AgeCase{"AnHourAgo", 3600, false},
                                           AgeCase{"AnHourAhead", -3600, true}),
                         CaseName());

TEST_F(PushTest, MessagesWithoutAUsableTimeOrContentAreIgnored) {
  const Dictionary order{{"order_id", 123}};
  // Builds an otherwise valid 2001 message so that each case differs only in its time or its
  // content.
  auto withTime = [&](Value time) {
    return Dictionary{
        {"varlo-content", Dictionary{{"msgCode", 2001}, {"msgContent", order}, {"time", time}}}};
  };
  for (const Dictionary& ignored : {
           withTime(Value()),                                        // no time
           withTime("yesterday"),                                    // not a date
           withTime("2023-11-15 06:13"),                             // another format
           withTime(Value(kStart)),                                  // a number, not a text
           Dictionary{{"other", withTime("x")["varlo-content"]}},    // no content
           Dictionary{{"varlo-content", Dictionary{}}},              // empty content
           Dictionary{{"varlo-content", platform::List{Value(1)}}},  // content of the wrong shape
           Dictionary{{"varlo-content", "2001"}},
       }) {
    // The payload's description names the failing case; because deliver returns the whole log, one
    // wrongly acted-on payload also fails every case after it.
    EXPECT_TRUE(deliver(ignored).empty()) << Value(ignored).description();
  }
}

struct CodeCase {
  const char* name;
  Value code;
  // An empty text means no post is expected.
  const char* posted;  // empty: nothing
};

class PushCodeTest : public PushTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(PushCodeTest, EachCodePostsItsNotificationWithTheMessageContent) {
  // Stored walker 12 and confirmed_walker 13 differ, so 2002 is expected to post the per-order
  // name and not the grab notification.
  defaults().setObject(12, "walker_id");
  const Dictionary content{{"order_id", 123}, {"confirmed_walker", 13}, {"remark", "不要了"}};

  const auto& posted = deliver(payload(GetParam().code, kStart, content));

  if (std::string(GetParam().posted).empty()) {
    EXPECT_TRUE(posted.empty());
    return;
  }
  ASSERT_EQ(posted.size(), 1U);
  EXPECT_EQ(posted[0].name, GetParam().posted);
  // Every post must carry the application delegate as its object.
  EXPECT_EQ(posted[0].object, Value(delegate_));
  Dictionary expected = content;
  // Only the owner-cancellation post adds orderState -3; the others carry the content exactly.
  if (posted[0].name == "OrderStatusChange") expected.set("orderState", -3);
  EXPECT_EQ(posted[0].userInfo, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Running, PushCodeTest,
    ::testing::Values(CodeCase{"NewOrder2001", 2001, "getBroadcastingOrders"},
                      CodeCase{"OtherDriverGot2002", 2002, "receiveCellNoti123"},
                      CodeCase{"OrderGone2003", 2003, "receiveCellNoti123"},
                      CodeCase{"OwnerCancelled2004", 2004, "OrderStatusChange"},
                      CodeCase{"CodeAsText", "2003", "receiveCellNoti123"},
                      CodeCase{"LaunchCode1003", 1003, ""}, CodeCase{"Unknown", 2005, ""},
                      CodeCase{"NonNumeric", "abc", ""}),
    CaseName());

struct WalkerCase {
  const char* name;
  // Set as an absent Value, which is expected to leave no walker stored.
  Value stored;  // "walker_id"; absent: none stored
  Value confirmed;
  const char* posted;
};

class PushWalkerTest : public PushTest, public ::testing::WithParamInterface<WalkerCase> {};

// The ids are compared as values of either type: 12 matches "12" both ways, while 12 against 13, a
// stored 0 against "0", and nothing stored all post the per-order name.
TEST_P(PushWalkerTest, GrabResultGoesToThisDriverOnlyWhenTheIdsMatch) {
  defaults().setObject(GetParam().stored, "walker_id");
  const auto& posted = deliver(
      payload(2002, kStart, {{"order_id", 123}, {"confirmed_walker", GetParam().confirmed}}));
  ASSERT_EQ(posted.size(), 1U);
  EXPECT_EQ(posted[0].name, GetParam().posted);
}

INSTANTIATE_TEST_SUITE_P(
    Running, PushWalkerTest,
    ::testing::Values(WalkerCase{"TextMatchesNumber", 12, "12", "beetedOrder"},
                      WalkerCase{"StoredTextMatchesNumber", "12", 12, "beetedOrder"},
                      WalkerCase{"OtherDriver", 12, 13, "receiveCellNoti123"},
                      WalkerCase{"StoredZero", 0, "0", "receiveCellNoti123"},
                      WalkerCase{"NothingStoredNoWalker", Value(), Value(), "receiveCellNoti123"},
                      WalkerCase{"NothingStoredNonNumeric", Value(), "abc", "receiveCellNoti123"}),
    CaseName());

TEST_F(PushTest, GrabResultPostsTheContentWithoutAddingKeys) {
  const auto& posted = deliver(payload(2002, kStart, {{"order_id", 123}}));
  ASSERT_EQ(posted.size(), 1U);
  EXPECT_EQ(posted[0].name, "receiveCellNoti123");
  // No confirmed_walker means the per-order name, and the content is passed on with no key added.
  EXPECT_EQ(posted[0].userInfo, (Dictionary{{"order_id", 123}}));
}

TEST_F(PushTest, OwnerCancellationReplacesAnyOrderState) {
  const auto& posted = deliver(payload(2004, kStart, {{"orderState", 5}, {"remark", "太贵"}}));
  ASSERT_EQ(posted.size(), 1U);
  // An orderState already in the content, here 5, is overwritten by -3 while the other keys stay.
  EXPECT_EQ(posted[0].userInfo, (Dictionary{{"orderState", -3}, {"remark", "太贵"}}));
}

TEST_F(PushTest, MessageContentOfTheWrongShapeCountsAsEmpty) {
  Dictionary message = payload(2001, kStart);
  // slot edits the payload in place, turning msgContent into a text while code and time stay
  // valid.
  message.slot("varlo-content").mutableDictionary().set("msgContent", "not a dictionary");
  const auto& posted = deliver(message);
  ASSERT_EQ(posted.size(), 1U);
  // The message is still posted, just with empty user info.
  EXPECT_TRUE(posted[0].userInfo.empty());
}

TEST_F(PushTest, PerOrderNameUsesTheOrderIdAsText) {
  // A separate log, since these names are not among kNames.
  NotificationLog other({"receiveCellNoti9007199254740993", "receiveCellNoti(null)"});
  // The id is sent as text because 9007199254740993 is 2^53 + 1, which a double cannot hold
  // exactly, so the name shows the id was used as written.
  deliver(payload(2003, kStart, {{"order_id", "9007199254740993"}}));
  // Without an order_id the name ends in "(null)".
  deliver(payload(2003, kStart, {}));
  ASSERT_EQ(other.posted.size(), 2U);
  EXPECT_EQ(other.posted[0].name, "receiveCellNoti9007199254740993");
  EXPECT_EQ(other.posted[1].name, "receiveCellNoti(null)");
}

}  // namespace
}  // namespace app::test
