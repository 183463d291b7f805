// The passenger-style order card (car type 7): what it shows, its clock and the grab.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ui/KeyWindowRootView.h"
#include "platform/ui/ProgressHUD.h"
#include "tests/dispatch/ListeningFixture.h"

namespace dispatch::test {
namespace {

// kDetail is fetched when the grab button is tapped. kRespond is the grab itself and is sent after
// the detail answer.
constexpr const char* kPoll = "walker/available-orders";
constexpr const char* kDetail = "walker/order-detail";
constexpr const char* kRespond = "walker/respond-order";

class PassengerCardTest : public ListeningFixture {
 protected:
  void SetUp() override {
    ListeningFixture::SetUp();
    // Car type 7 is stored before any screen opens, so the list builds passenger-style cards.
    defaults().setObject(7, "type");
  }
  void listOrders(List orders) {
    openScreen();
    answerCheckState(1);
    // The check state is answered first, then the first poll is answered with the given orders.
    answer(kPoll, succeeded(Dictionary{{"orders", std::move(orders)}}));
  }
  // Looks for the shown card whose entity's order has this id. It returns nullptr when no card
  // matches, including cards with no entity or order.
  std::shared_ptr<VLListeningPassengerCell> cardOf(std::int64_t id) const {
    for (const auto& card : cards<VLListeningPassengerCell>()) {
      const auto& entity = card->passengerEntity();
      if (entity && entity->order && entity->order->order_id().integerValue() == id) return card;
    }
    return nullptr;
  }
  Dictionary detail(std::int64_t id, int status) const {
    // orderJson's second argument is how many seconds ago the order started. Here it is 60, and
    // status is then overridden.
    Dictionary order = orderJson(id, 60);
    order.set("status", status);
    return order;
  }
};

TEST_F(PassengerCardTest, TheCardShowsTheTripInAnInsetRowOf190Points) {
  Dictionary order = orderJson(7, 60);
  order.set("other_fee", 5.25);
  listOrders({order});
  const auto card = cardAt<VLListeningPassengerCell>();
  ASSERT_NE(card, nullptr);

  EXPECT_EQ(text(*card, "lblStartAddress"), "人民广场");
  EXPECT_EQ(text(*card, "lblEndAddress"), "虹桥火车站");
  // With no position known yet, the distance to the start shows as 0.0 km.
  EXPECT_EQ(text(*card, "lblTitle"), "距离0.0公里") << "no position yet";
  EXPECT_EQ(text(*card, "lblDistance"), "17.2");
  // Fees show one decimal, so 5.25 appears as 5.2.
  EXPECT_EQ(text(*card, "lblOtherFee"), "5.2");
  EXPECT_EQ(text(*card, "lblDistanceCost"), "86.5");
  // A start 60 seconds ago reads 01:00s.
  EXPECT_EQ(text(*card, "lblWaitTime"), "01:00s");
  EXPECT_EQ(text(*card, "lblGrabOrder"), "抢单");
  const platform::ui::Rect row =
      table()->rectForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0));
  EXPECT_EQ(row.height(), 190);
  EXPECT_EQ(card->frame(),
            platform::ui::Rect(row.minX() + 5, row.minY() + 5, row.width() - 10, 185));
  EXPECT_EQ(card->layer().cornerRadius, 5.0);
  EXPECT_EQ(card->viewNamed("btnAction")->layer().cornerRadius, 3.0);
  EXPECT_EQ(card->selectionStyle(), platform::ui::TableViewCellSelectionStyle::None);
}

struct WaitCase {
  std::string name;
  // startedAgo is in seconds before the test clock's now. A negative value puts the start in the
  // future.
  std::optional<double> startedAgo;  // none: no start time
  std::string shown;
  bool counting;
};

class WaitClockTest : public PassengerCardTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitClockTest, TheClockCountsTheMinutesWithinTheHourUpTo29) {
  // An empty list brings the screen up, so the order can arrive by push instead of by poll.
  listOrders({});
  Dictionary order = orderJson(7, 0);
  if (GetParam().startedAgo) {
    order.set("order_start_time", timeText(clock_->now() - *GetParam().startedAgo));
  } else {
    order.remove("order_start_time");
  }
  // A pushed order is listed whatever its age.
  deliverPush(2001, order);
  const auto card = cardAt<VLListeningPassengerCell>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(text(*card, "lblWaitTime"), GetParam().shown);
  EXPECT_EQ(card->isCounting(), GetParam().counting);
}

// The minutes are taken within the hour, so 65 minutes reads 05:00s. From 30 minutes (or at
// exactly 30) the label is empty and nothing counts. A start in the future reads 00:00s and
// counts. No start time gives an empty label.
INSTANTIATE_TEST_SUITE_P(Waits, WaitClockTest,
                         ::testing::Values(WaitCase{"JustStarted", 0, "00:00s", true},
                                           WaitCase{"AlmostHalfAnHour", 29 * 60 + 59, "29:59s",
                                                    true},
                                           WaitCase{"HalfAnHour", 30 * 60, "", false},
                                           WaitCase{"SixtyFiveMinutes", 65 * 60, "05:00s", true},
                                           WaitCase{"StartsInAMinute", -60, "00:00s", true},
                                           WaitCase{"NoStartTime", std::nullopt, "", false}),
                         CaseName());

TEST_F(PassengerCardTest, TheClockStopsOnceTheMinutesPass29AndKeepsItsLastText) {
  // Starting at 29:58, the first second reaches 29:59. The next second makes the minutes 30, which
  // stops the clock without changing the text.
  listOrders({orderJson(7, 29 * 60 + 58)});
  const auto card = cardAt<VLListeningPassengerCell>();
  ASSERT_NE(card, nullptr);
  loop_.runFor(1.0);
  EXPECT_EQ(text(*card, "lblWaitTime"), "29:59s");
  loop_.runFor(1.0);
  EXPECT_EQ(text(*card, "lblWaitTime"), "29:59s");
  EXPECT_FALSE(card->isCounting());
}

TEST_F(PassengerCardTest, TheClockGoesOnWhileTheTableIsDragged) {
  listOrders({orderJson(7, 60)});
  const auto card = cardAt<VLListeningPassengerCell>();
  ASSERT_NE(card, nullptr);
  // The loop runs in tracking mode, as during a table drag. Five seconds still take 01:00s to
  // 01:05s.
  loop_.setCurrentMode(platform::RunLoopMode::Tracking);
  loop_.runFor(5.0);
  EXPECT_EQ(text(*card, "lblWaitTime"), "01:05s");
}

TEST_F(PassengerCardTest, ACardThatLeavesTheTableStopsItsClock) {
  listOrders({orderJson(7, 60)});
  const auto card = cardAt<VLListeningPassengerCell>();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->isCounting());
  // A poll with no orders takes the card out of the table, and its clock stops with it.
  poll({});
  EXPECT_EQ(card->superview(), nullptr);
  EXPECT_FALSE(card->isCounting());
}

// How the grab's request ends.
enum class GrabEnd { Won, Refused, NoReply, NotYet };

// status goes into the detail answer, and only status 1 leads to a grab request. end says how that
// request finishes. The remaining fields are the card's and the window's expected state
// afterwards.
struct PassengerGrabCase {
  std::string name;
  int status;
  GrabEnd end;
  std::string grabText;
  bool buttonOn;
  bool overlay;
};

class PassengerGrabTest : public PassengerCardTest,
                          public ::testing::WithParamInterface<PassengerGrabCase> {};

TEST_P(PassengerGrabTest, TheGrabIsSentOnlyForAnOrderStillPosted) {
  const PassengerGrabCase& tested = GetParam();
  listOrders({orderJson(7, 60)});
  const auto card = cardAt<VLListeningPassengerCell>();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->viewNamed("btnAction")->tap());
  // The button is off as soon as it is tapped, while the detail request is still pending.
  EXPECT_FALSE(takesTouches(*card, "btnAction"));
  answerDetail(7, detail(7, tested.status));

  EXPECT_EQ(requestsFor(kRespond, 7), tested.status == 1 ? 1U : 0U);
  // NoReply fails the request. NotYet leaves it unanswered, and for status 2 no request exists.
  if (tested.end == GrabEnd::NoReply) failFor(kRespond, 7);
  if (tested.end == GrabEnd::Won || tested.end == GrabEnd::Refused) {
    answerFor(kRespond, 7, tested.end == GrabEnd::Won ? succeeded() : refused(4100));
  }
  EXPECT_EQ(text(*card, "lblGrabOrder"), tested.grabText);
  EXPECT_EQ(takesTouches(*card, "btnAction"), tested.buttonOn);
  const auto overlay = platform::ui::ProgressHUD::HUDForView(keyWindowRootView());
  EXPECT_EQ(overlay != nullptr, tested.overlay);
  if (overlay) {
    EXPECT_EQ(overlay->labelText(), "手慢了一步，没有抢到订单");
    // The overlay is gone 2 seconds plus one animation after it appeared.
    loop_.runFor(2.0 + platform::ui::ProgressHUD::kAnimationDuration);
    EXPECT_EQ(platform::ui::ProgressHUD::HUDForView(keyWindowRootView()), nullptr);
  }
}

// Only a win keeps the button off for good. A refusal or a failure gives back "抢单" and the button,
// and only the refusal shows the overlay. A pending grab reads "抢单中...". Status 2 sends nothing
// and gives the button back.
INSTANTIATE_TEST_SUITE_P(
    Answers, PassengerGrabTest,
    ::testing::Values(PassengerGrabCase{"Won", 1, GrabEnd::Won, "已抢到", false, false},
                      PassengerGrabCase{"Refused", 1, GrabEnd::Refused, "抢单", true, true},
                      PassengerGrabCase{"NoReply", 1, GrabEnd::NoReply, "抢单", true, false},
                      PassengerGrabCase{"Waiting", 1, GrabEnd::NotYet, "抢单中...", false, false},
                      PassengerGrabCase{"TakenMeanwhile", 2, GrabEnd::NotYet, "抢单", true, false}),
    CaseName());

TEST_F(PassengerCardTest, ADetailEndedWithoutAReplyGivesTheButtonBack) {
  listOrders({orderJson(7, 60)});
  const auto card = cardAt<VLListeningPassengerCell>();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->viewNamed("btnAction")->tap());
  // A failed detail request gives the button back and sends no grab.
  failFor(kDetail, 7);
  EXPECT_TRUE(takesTouches(*card, "btnAction"));
  EXPECT_EQ(requestsTo(kRespond), 0U);
}

TEST_F(PassengerCardTest, ADetailWithoutTheTappedOrderSendsNothing) {
  listOrders({orderJson(7, 60)});
  const auto card = cardAt<VLListeningPassengerCell>();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->viewNamed("btnAction")->tap());
  // The detail answer carries order 8, not the tapped order 7, so no grab is sent.
  answerFor(kDetail, 7, succeeded(Dictionary{{"order", detail(8, 1)}}));
  EXPECT_EQ(requestsTo(kRespond), 0U);
  EXPECT_TRUE(takesTouches(*card, "btnAction"));
}

TEST_F(PassengerCardTest, ACardGivenAnotherOrderGetsItsGrabTextAndButtonBack) {
  listOrders({orderJson(7, 60)});
  const auto card = cardAt<VLListeningPassengerCell>();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->viewNamed("btnAction")->tap());
  answerDetail(7, detail(7, 1));
  ASSERT_EQ(text(*card, "lblGrabOrder"), "抢单中...");

  // The next poll lists only order 8, and the same card object now shows it. Its pending text and
  // button are reset.
  poll({orderJson(8, 60)});
  ASSERT_EQ(cardOf(8), card);
  EXPECT_EQ(text(*card, "lblGrabOrder"), "抢单");
  EXPECT_TRUE(takesTouches(*card, "btnAction"));
  answerFor(kRespond, 7, succeeded());
  // A late answer for order 7 changes nothing on a card that now shows order 8.
  EXPECT_EQ(text(*card, "lblGrabOrder"), "抢单") << "the answer was for order 7";

  poll({orderJson(7, 60)});
  // Listing order 7 again shows the plain grab text, because the card no longer holds any pending
  // grab.
  EXPECT_EQ(text(*card, "lblGrabOrder"), "抢单") << "no grab of order 7 is pending any more";
}

TEST_F(PassengerCardTest, TheCardsDelegateIsTheScreenWhichOpensThePassengerStyleScreen) {
  listOrders({orderJson(7, 60)});
  const auto card = cardAt<VLListeningPassengerCell>();
  ASSERT_NE(card, nullptr);
  // The card holds its delegate weakly and locks it for use. That delegate must be the listening
  // screen.
  const auto delegate = card->delegate.lock();
  ASSERT_EQ(delegate.get(), static_cast<VLListeningPassengerCellDelegate*>(screen().get()));
  // Calling the action directly pushes the order-progress screen onto the navigation stack.
  delegate->listeningPassengerDidActionClick(*card);
  const auto top =
      std::dynamic_pointer_cast<support::ScreenStandIn>(navigation()->topViewController());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->identifier(), "VLOrderProgressViewController");
}

}  // namespace
}  // namespace dispatch::test
