// How the freight in-progress screen takes the order's states: which it accepts, what states 4
// and 5 do to its buttons and markers, the owner's cancellation, and the move on from an order
// the server reports ended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "tests/trip/OrderProgressFixture.h"
#include "trip/VLAppraiseViewController.h"

namespace trip::test {
namespace {

using platform::NotificationCenter;
using platform::ui::Button;
using platform::ui::Color;
using platform::ui::View;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Posts with no object, as from outside the screen, under the name the screen reacts to.
void post(Dictionary userInfo) {
  NotificationCenter::defaultCenter().post("OrderStatusChange", Value(), std::move(userInfo));
}

struct AcceptCase {
  const char* name;
  int stateNow;
  int posted;
  const char* seen;  // "loading", "walking", "cancelled", "rating" or "" for nothing
};

// The checks go in order: the alert first, then the rating screen on top, then the first marker's
// image.
class OrderStateAcceptanceTest : public OrderProgressFixture,
                                 public ::testing::WithParamInterface<AcceptCase> {
 protected:
  // What the screen did: the markers tell loading from walking, the alert the cancellation, the
  // pushed screen the move to the rating.
  std::string seen() const {
    if (!alerts().empty()) return "cancelled";
    if (std::dynamic_pointer_cast<VLAppraiseViewController>(navigation()->topViewController())) {
      return "rating";
    }
    const auto shown = markers();
    if (shown.empty()) return "";
    // The loading markers begin with "start"; any other first marker counts as walking.
    return shown.front() == "start" ? "loading" : "walking";
  }
};

TEST_P(OrderStateAcceptanceTest, HandlesOnlyStatesThatFitTheStateItStartedFrom) {
  // The owner has confirmed, so a posted 5 switches fully to walking rather than only disabling
  // the start.
  open(orderRecord(GetParam().stateNow, threeStops(), 1));
  ASSERT_EQ(screen_->stateNow(), GetParam().stateNow);
  // The remark goes with every post so that a -3 has a reason to show.
  post({{"orderState", GetParam().posted}, {"remark", "不要了"}});
  EXPECT_EQ(seen(), GetParam().seen);
  EXPECT_EQ(screen_->stateNow(), GetParam().stateNow) << "a state change leaves stateNow alone";
}

// These match the state table cases, and the extra ones show that a posted 6, 7, 9, -1, 8 or 10
// changes nothing on screen.
INSTANTIATE_TEST_SUITE_P(
    States, OrderStateAcceptanceTest,
    ::testing::Values(AcceptCase{"ZeroIsIgnored", 4, 0, ""},
                      AcceptCase{"SameStateIsHandled", 4, 4, "loading"},
                      AcceptCase{"LaterStateIsHandled", 4, 5, "walking"},
                      AcceptCase{"EarlierStateIsIgnored", 5, 4, ""},
                      AcceptCase{"OwnerCancelIsHandledFromFour", 4, -3, "cancelled"},
                      AcceptCase{"OwnerCancelIsHandledFromFive", 5, -3, "cancelled"},
                      AcceptCase{"NegativeNotBelowIsIgnored", -3, -3, ""},
                      // Only the server's word on a finished order leads to the rating.
                      AcceptCase{"PostedFinishedChangesNothing", 5, 6, ""},
                      AcceptCase{"PostedCompletedChangesNothing", 5, 7, ""},
                      AcceptCase{"PostedLastFinishedChangesNothing", 3, 9, ""},
                      AcceptCase{"PostedCancelledChangesNothing", 5, -1, ""},
                      AcceptCase{"RatedChangesNothing", 5, 8, ""},
                      AcceptCase{"ClosedChangesNothing", 5, 10, ""}),
    app::test::CaseName());

struct EndedCase {
  const char* name;
  int polled;
  const char* seen;  // "rating", "listening" or "" for the screen staying
};

// Rating is checked first, then a ListeningOrderVC root; "" means the screen is still on top, and
// anything else is "elsewhere".
class EndedOrderTest : public OrderProgressFixture,
                       public ::testing::WithParamInterface<EndedCase> {
 protected:
  std::string seen() const {
    if (std::dynamic_pointer_cast<VLAppraiseViewController>(navigation()->topViewController())) {
      return "rating";
    }
    if (rootIdentifier() == "ListeningOrderVC") return "listening";
    return navigation()->topViewController() == screen_ ? "" : "elsewhere";
  }
};

TEST_P(EndedOrderTest, ThePolledStateOfAnEndedOrderTakesTheDriverOn) {
  // As after a finish or a cancellation whose reply was lost.
  open(orderRecord(5, threeStops(2), 1));
  // The poll reports the parameter's state with all three stops delivered.
  answerDetail(orderRecord(GetParam().polled, threeStops(3), 1));
  EXPECT_EQ(seen(), GetParam().seen);
  if (std::string(GetParam().seen) == "listening") {
    // A cancellation by the driver also leaves an overlay saying the order was cancelled.
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->labelText(), "订单已取消");
  }
  const std::size_t polls = requestsTo("walker/order-detail");
  loop_.runFor(OrderProgressVC::kPollInterval);
  // A screen that moved the driver on polls no more; one that stays polls once per interval.
  EXPECT_EQ(requestsTo("walker/order-detail") - polls, seen().empty() ? 1U : 0U)
      << "the poll goes on only while the driver stays";
}

// 6, 7 and 9 lead to the rating and -1 to listening; 8, 10, 5 and 0 keep the screen.
INSTANTIATE_TEST_SUITE_P(States, EndedOrderTest,
                         ::testing::Values(EndedCase{"Finished", 6, "rating"},
                                           EndedCase{"Completed", 7, "rating"},
                                           EndedCase{"LastFinished", 9, "rating"},
                                           EndedCase{"Rated", 8, ""}, EndedCase{"Closed", 10, ""},
                                           EndedCase{"Started", 5, ""},
                                           EndedCase{"CancelledByTheDriver", -1, "listening"},
                                           EndedCase{"NoState", 0, ""}),
                         app::test::CaseName());

TEST_F(OrderProgressFixture, APollAnsweredAfterTheScreenWasLeftMovesNobody) {
  open(orderRecord(5, threeStops(3), 1));
  const auto above = platform::ui::ViewController::create();
  navigation()->pushViewController(above, false);
  // The reply with state 6 arrives after another screen covered this one, and the rating must not
  // be pushed over it.
  answerDetail(orderRecord(6, threeStops(3), 1));
  EXPECT_EQ(navigation()->topViewController(), above);
}

struct StateViewCase {
  const char* name;
  int status;
  int ownerConfirmed;
  bool startShown;
  bool startEnabled;
  bool finishShown;
  bool walkViewsShown;
  std::vector<std::string> markers;
};

class OrderStateViewsTest : public OrderProgressFixture,
                            public ::testing::WithParamInterface<StateViewCase> {};

TEST_P(OrderStateViewsTest, ThePolledStateSetsButtonsAndMarkers) {
  const StateViewCase& c = GetParam();
  // Opening at 4 draws no markers; the first reply sets the state under test, with one stop
  // delivered.
  open(orderRecord(4));
  answerDetail(orderRecord(c.status, threeStops(1), c.ownerConfirmed));

  const auto start = named<Button>("startWalkBtn");
  EXPECT_EQ(start->isDrawn(), c.startShown);
  EXPECT_EQ(named<Button>("cancelOrderBtn")->isDrawn(), c.startShown);
  EXPECT_EQ(start->isEnabled(), c.startEnabled);
  // A disabled start button is also grey, and an enabled one is not.
  EXPECT_EQ(start->backgroundColor() == Color::gray(), !c.startEnabled);
  EXPECT_EQ(named<Button>("walkFinishedBtn")->isDrawn(), c.finishShown);
  EXPECT_EQ(named("startWalkView")->isDrawn(), c.walkViewsShown);
  EXPECT_EQ(named("nextStopView")->isDrawn(), c.walkViewsShown);
  EXPECT_EQ(markers(), c.markers);
}

// In WalkingUnconfirmed the first reply is already 5, so no loading markers were ever drawn and
// the map stays empty.
INSTANTIATE_TEST_SUITE_P(
    States, OrderStateViewsTest,
    ::testing::Values(
        StateViewCase{
            "LoadingUnconfirmed", 4, 0, true, true, false, false, {"start", "map_driver_icon"}},
        StateViewCase{
            "LoadingConfirmed", 4, 1, true, true, false, false, {"start", "map_driver_icon"}},
        // Only the start button changes: grey and disabled; the loading markers stay.
        StateViewCase{"WalkingUnconfirmed", 5, 0, true, false, false, false, {}},
        StateViewCase{
            "WalkingConfirmed", 5, 1, false, true, true, true, {"end", "map_driver_icon"}}),
    app::test::CaseName());

TEST_F(OrderProgressFixture, TheOwnersConfirmationSwitchesToTheFinishButton) {
  open(orderRecord(4));
  // A first reply of 4 draws the loading markers that the later replies are compared with.
  answerDetail(orderRecord(4));
  ASSERT_THAT(markers(), ElementsAre("start", "map_driver_icon"));

  loop_.runFor(OrderProgressVC::kPollInterval);
  // State 5 without the owner's confirmation only disables the start button.
  answerDetail(orderRecord(5, threeStops(), 0));
  EXPECT_FALSE(named<Button>("startWalkBtn")->isEnabled());
  EXPECT_THAT(markers(), ElementsAre("start", "map_driver_icon")) << "markers stay as they were";
  EXPECT_FALSE(named("walkFinishedBtn")->isDrawn());

  loop_.runFor(OrderProgressVC::kPollInterval);
  answerDetail(orderRecord(5, threeStops(), 1));
  EXPECT_TRUE(named("walkFinishedBtn")->isDrawn());
  EXPECT_FALSE(named("startWalkBtn")->isDrawn());
  EXPECT_THAT(markers(), ElementsAre("end", "map_driver_icon"));
  // The driver's marker is added last, at the fake location's coordinate, which is the pickup.
  const auto driver = map()->annotations().back();
  EXPECT_EQ(driver->coordinate(), kHere);
  EXPECT_EQ(map()->viewForAnnotation(driver)->image()->name(), "map_driver_icon");
  // No stop is delivered, so the next stop shown is the first stop's destination.
  EXPECT_EQ(named<platform::ui::Label>("nextStopAddressLable")->text(), "静安寺");
}

TEST_F(OrderProgressFixture, TheOwnersCancellationIsShownOnceAndLeadsToListening) {
  open(orderRecord(4));
  // Two posted -3s and a polled -3 follow one another, but only the first is shown, with its own
  // remark behind "理由：".
  post({{"orderState", -3}, {"remark", "货物有变"}});
  post({{"orderState", -3}, {"remark", "again"}});
  answerDetail(Dictionary{{"id", 101}, {"status", -3}, {"remark", "from the poll"}});

  ASSERT_EQ(alerts().size(), 1U);
  const auto alert = alerts().front();
  EXPECT_EQ(alert->title(), "货主已经取消订单");
  EXPECT_EQ(alert->message(), "理由：货物有变");
  EXPECT_EQ(alert->tag(), OrderProgressVC::kOwnerCancelledTag);
  // The alert has a single OK button and no cancel button.
  EXPECT_EQ(alert->cancelButtonIndex(), -1);
  ASSERT_EQ(alert->numberOfButtons(), 1);

  ASSERT_TRUE(alert->tapButton("OK"));
  EXPECT_EQ(rootIdentifier(), "ListeningOrderVC");
}

TEST_F(OrderProgressFixture, AnOwnerCancellationWithoutReasonSaysSo) {
  open(orderRecord(4));
  // A -3 with no remark shows 未说明 as the reason.
  answerDetail(Dictionary{{"id", 101}, {"status", -3}});
  ASSERT_EQ(alerts().size(), 1U);
  EXPECT_EQ(alerts().front()->message(), "理由：未说明");
}

TEST_F(OrderProgressFixture, ShownAgainTheScreenTakesTheOrdersStateButNoMoreChanges) {
  open(orderRecord(4));
  // The reply of 5 changes the views, but stateNow keeps the 4 the screen started with.
  answerDetail(orderRecord(5, threeStops(), 0));
  ASSERT_EQ(screen_->stateNow(), 4);

  navigation()->pushViewController(platform::ui::ViewController::create(), false);
  navigation()->popViewControllerAnimated(false);
  // Reappearing copies the order's current status, 5, into stateNow.
  EXPECT_EQ(screen_->stateNow(), 5);
  post({{"orderState", -3}});
  EXPECT_THAT(alerts(), IsEmpty()) << "it stopped listening when it disappeared";
}

}  // namespace
}  // namespace trip::test
