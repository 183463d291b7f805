// The duty switch of the listening screen: the automatic start at load, the two buttons, the
// requests they send and how the switch looks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/location/BackGroundRuningUtil.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "tests/dispatch/ListeningFixture.h"

namespace dispatch::test {
namespace {

// The paths of the four requests the tests count and answer: the duty-state check, the toggle, the
// order poll and the location report.
constexpr const char* kCheck = "walker/check-state";
constexpr const char* kToggle = "walker/toggle-state";
constexpr const char* kPoll = "walker/available-orders";
constexpr const char* kReport = "walker/report";

using DutySwitchTest = ListeningFixture;

// ---- Which requests the switch sends

struct DutyCase {
  std::string name;
  // Whether the tap is on the stop button, after first going on duty; otherwise the automatic
  // start at load is tested.
  bool goingOffDuty;
  int isActive;  // what "walker/check-state" answers
  // Whether a toggle request is expected after the check.
  bool toggles;
};

class DutyRequestTest : public ListeningFixture, public ::testing::WithParamInterface<DutyCase> {};

// Each switch action first sends a check, and a toggle follows only when the checked is_active
// differs from the state asked for. Going on with 0 toggles and going on with 1 does not. The
// checked value is stored either way, and after the slide the start button reads "出车" off duty or
// "听单中" on duty.
TEST_P(DutyRequestTest, TheStateIsFlippedOnlyWhenTheServerHasItTheOtherWay) {
  const DutyCase& tested = GetParam();
  openScreen();
  // To go off duty he must first be on: the automatic start's check answered 1 makes the switch
  // spin before the stop button is tapped.
  if (tested.goingOffDuty) {
    answerCheckState(1);
    ASSERT_TRUE(screen()->animating());
    ASSERT_TRUE(screen()->view()->viewNamed("stopReceivingBtn")->tap());
  }
  // On duty, this answers the automatic start's check; off duty, it answers the check sent by the
  // stop tap.
  answerCheckState(tested.isActive);

  EXPECT_EQ(requestsTo(kToggle), tested.toggles ? 1U : 0U);
  EXPECT_EQ(screen()->animating(), !tested.goingOffDuty);
  EXPECT_EQ(defaults().objectForKey("is_active"), Value(tested.isActive));
  // The title changes only once the slide animation has had its time.
  loop_.runFor(ListeningOrderVC::kSwitchSlideSeconds);
  EXPECT_EQ(title("startReceivingBtn"), tested.goingOffDuty ? "出车" : "听单中");
}

INSTANTIATE_TEST_SUITE_P(
    Switch, DutyRequestTest,
    ::testing::Values(DutyCase{"OnWhileTheServerHasHimOff", false, 0, true},
                      DutyCase{"OnWhileTheServerHasHimOnAlready", false, 1, false},
                      DutyCase{"OffWhileTheServerHasHimOn", true, 1, true},
                      DutyCase{"OffWhileTheServerHasHimOffAlready", true, 0, false}),
    CaseName());

// A refused check gives a one-button alert, sends no toggle and leaves the switch off.
TEST_F(DutySwitchTest, ARefusedCheckLeavesTheSwitchOffWithTheNetworkAlertWhileThePollTicks) {
  openScreen();
  answer(kCheck, refused(5001));

  const auto alert = frontAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "提示");
  EXPECT_EQ(alert->message(), "基于网络传输问题，您的状态无法获取，请检查网络！");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
  EXPECT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(requestsTo(kToggle), 0U);
  EXPECT_FALSE(screen()->animating());
  EXPECT_EQ(title("startReceivingBtn"), "出车");
  // The poll was scheduled at load and goes on although the switch shows "出车": he has not gone
  // off duty, so its replies list and read out their orders.
  loop_.runFor(ListeningOrderVC::kPollInterval);
  EXPECT_EQ(requestsTo(kPoll), 1U);
  answer(kPoll, succeeded(Dictionary{{"orders", List{orderJson(7, 60)}}}));
  EXPECT_EQ(table()->numberOfRowsInSection(0), 1);
  EXPECT_EQ(speech_.utterances().size(), 1U);
}

// A successful reply whose data is a list, not a dictionary, gives the same alert as a refusal,
// and nothing is stored under is_active.
TEST_F(DutySwitchTest, ACheckReplyWithoutDataCountsAsARefusal) {
  openScreen();
  answer(kCheck, succeeded(List{1}));

  ASSERT_NE(frontAlert(), nullptr);
  EXPECT_EQ(frontAlert()->message(), "基于网络传输问题，您的状态无法获取，请检查网络！");
  EXPECT_FALSE(screen()->animating());
  EXPECT_TRUE(defaults().objectForKey("is_active").isAbsent());
}

// A transport failure, unlike a refusal, shows no alert and changes nothing.
TEST_F(DutySwitchTest, WithoutAReplyToTheCheckNothingChanges) {
  openScreen();
  transport_->fail(transport_->indexOf(kCheck), platform::TransportError{});
  loop_.runUntilIdle();

  EXPECT_EQ(frontAlert(), nullptr);
  EXPECT_FALSE(screen()->animating());
  EXPECT_EQ(requestsTo(kToggle), 0U);
}

// openScreen sends one check and the tap a second. The first reply says off duty but does nothing,
// because a later check is pending; only the second reply toggles, so the state flips once.
TEST_F(DutySwitchTest, OnlyTheLatestCheckActsSoATapDuringTheAutomaticStartFlipsTheStateOnce) {
  openScreen();
  ASSERT_TRUE(screen()->view()->viewNamed("startReceivingBtn")->tap());
  const auto checks = indicesOf(kCheck);
  ASSERT_EQ(checks.size(), 2U);

  reply(checks[0], succeeded(Dictionary{{"is_active", 0}}));
  EXPECT_EQ(requestsTo(kToggle), 0U);
  EXPECT_FALSE(screen()->animating());
  reply(checks[1], succeeded(Dictionary{{"is_active", 0}}));
  EXPECT_EQ(requestsTo(kToggle), 1U);
  EXPECT_TRUE(screen()->animating());
}

// A refused toggle shows its error code as the message. The switch keeps spinning as it began when
// the toggle went out, and is_active keeps the 0 the check stored.
TEST_F(DutySwitchTest, ARefusedToggleShowsItsErrorAndLeavesTheSwitchAsItIs) {
  openScreen();
  answerCheckState(0);
  answer(kToggle, refused(4010));

  const auto alert = frontAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "发车状态更改失败");
  EXPECT_EQ(alert->message(), "4010");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
  EXPECT_TRUE(screen()->animating());
  EXPECT_EQ(defaults().objectForKey("is_active"), Value(0));
}

struct ToggleCase {
  std::string name;
  Value data;    // the toggle reply's "data"
  // The check stored 0, so any value other than 0 here came from the toggle reply.
  Value stored;  // "is_active" afterwards (the check stored 0)
  bool alerted;
};

class ToggleReplyTest : public ListeningFixture,
                        public ::testing::WithParamInterface<ToggleCase> {};

// The reply's is_active is stored as it came: a number stays a number and numeric text stays text.
// A non-numeric word or a missing key keeps the checked 0, and data that is no dictionary also
// keeps 0 and shows "暂无数据".
TEST_P(ToggleReplyTest, TheServersDutyStateIsStoredAsItCame) {
  openScreen();
  answerCheckState(0);
  answer(kToggle, succeeded(GetParam().data));

  EXPECT_EQ(defaults().objectForKey("is_active"), GetParam().stored);
  EXPECT_EQ(frontAlert() != nullptr, GetParam().alerted);
  if (GetParam().alerted) {
    EXPECT_EQ(frontAlert()->message(), "暂无数据");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ToggleReplyTest,
    ::testing::Values(ToggleCase{"Number", Dictionary{{"is_active", 1}}, Value(1), false},
                      ToggleCase{"NumericText", Dictionary{{"is_active", "1"}}, Value("1"), false},
                      ToggleCase{"WordKeepsTheCheckedState", Dictionary{{"is_active", "on"}},
                                 Value(0), false},
                      ToggleCase{"MissingKeepsTheCheckedState", Dictionary{}, Value(0), false},
                      ToggleCase{"DataThatIsNoDictionary", Value("ok"), Value(0), true}),
    CaseName());

// ---- How the switch looks and what it does to the poll

TEST_F(DutySwitchTest, OnDutyTheSwitchSpinsAndTheStopButtonSlidesOut) {
  // Before any check the stop button lies exactly under the start button, and originFrame, where
  // it slides to, is elsewhere.
  openScreen();
  const auto stop = screen()->view()->viewNamed("stopReceivingBtn");
  const auto start = screen()->view()->viewNamed("startReceivingBtn");
  EXPECT_EQ(stop->frame(), start->frame()) << "the stop button waits under the start button";
  EXPECT_NE(screen()->originFrame(), start->frame());

  answerCheckState(1);

  EXPECT_EQ(title("startReceivingBtn"), "听单中");
  EXPECT_EQ(stop->frame(), screen()->originFrame());
  EXPECT_EQ(stop->alpha(), 1.0);
  const auto spinner =
      std::dynamic_pointer_cast<platform::ui::ImageView>(screen()->view()->viewNamed("spinImage"));
  EXPECT_EQ(spinner->image()->name(), "btn_mian_map_middle");
  // The spin is a full turn, 2π radians, every 2 seconds, repeated forever, easing out, and it
  // keeps its end state and is not removed when a turn completes.
  const auto* spin = spinner->layer().animation("kSpinAnimationKey");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->keyPath, "transform.rotation.z");
  EXPECT_DOUBLE_EQ(spin->toValue, 6.283185307179586);
  EXPECT_EQ(spin->duration, 2.0);
  EXPECT_EQ(spin->repeatCount, platform::ui::kRepeatForever);
  EXPECT_FALSE(spin->removedOnCompletion);
  EXPECT_EQ(spin->timingFunction, platform::ui::TimingFunction::EaseOut);
  EXPECT_EQ(spin->fillMode, platform::ui::FillMode::Forwards);
}

// The stop button is tapped and the check confirms 0. The on-duty title stays until the slide time
// has passed; then the image changes, the spin is removed and the stop button is back under the
// start button.
TEST_F(DutySwitchTest, OffDutyTheSwitchStopsSpinningOnceTheStopButtonHasSlidBack) {
  openScreen();
  answerCheckState(1);
  ASSERT_TRUE(screen()->view()->viewNamed("stopReceivingBtn")->tap());
  answerCheckState(0);
  const auto spinner =
      std::dynamic_pointer_cast<platform::ui::ImageView>(screen()->view()->viewNamed("spinImage"));

  EXPECT_EQ(title("startReceivingBtn"), "听单中") << "until the slide ends";
  loop_.runFor(ListeningOrderVC::kSwitchSlideSeconds);
  EXPECT_EQ(title("startReceivingBtn"), "出车");
  EXPECT_EQ(spinner->image()->name(), "bg_noprogress");
  EXPECT_FALSE(spinner->layer().hasAnimation("kSpinAnimationKey"));
  EXPECT_EQ(screen()->view()->viewNamed("stopReceivingBtn")->frame(),
            screen()->view()->viewNamed("startReceivingBtn")->frame());
}

// He goes back on duty before the off slide ends, so when that slide's time passes the on-duty
// look must remain and must not be replaced by the off look.
TEST_F(DutySwitchTest, BackOnDutyDuringTheSlideKeepsTheOnDutyLook) {
  openScreen();
  answerCheckState(1);
  ASSERT_TRUE(screen()->view()->viewNamed("stopReceivingBtn")->tap());
  answerCheckState(0);
  ASSERT_TRUE(screen()->view()->viewNamed("startReceivingBtn")->tap());
  answerCheckState(1);
  loop_.runFor(ListeningOrderVC::kSwitchSlideSeconds);

  EXPECT_TRUE(screen()->animating());
  EXPECT_EQ(title("startReceivingBtn"), "听单中");
  const auto spinner = screen()->view()->viewNamed("spinImage");
  EXPECT_TRUE(spinner->layer().hasAnimation("kSpinAnimationKey"));
}

TEST_F(DutySwitchTest, GoingOffDutyEmptiesTheListAndParksThePollUntilHeIsBackOnDuty) {
  openScreen();
  answerCheckState(1);
  // Lets the poll that going on duty starts at once go out, so it can be answered with one order.
  loop_.runUntilIdle();
  answer(kPoll, succeeded(Dictionary{{"orders", List{orderJson(7, 60)}}}));
  ASSERT_EQ(table()->numberOfRowsInSection(0), 1);

  ASSERT_TRUE(screen()->view()->viewNamed("stopReceivingBtn")->tap());
  answerCheckState(0);
  EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
  // Polls counted after going off duty; none may follow over five poll intervals.
  const std::size_t polls = requestsTo(kPoll);
  loop_.runFor(5 * ListeningOrderVC::kPollInterval);
  EXPECT_EQ(requestsTo(kPoll), polls);

  ASSERT_TRUE(screen()->view()->viewNamed("startReceivingBtn")->tap());
  answerCheckState(1);
  EXPECT_EQ(requestsTo(kPoll), polls + 1) << "going on duty polls at once";
}

// Off duty no location report goes out over three report intervals; going back on sends exactly
// one at once, before any interval passes.
TEST_F(DutySwitchTest, OffDutyTheLocationReportPausesAndBackOnDutyItReportsAtOnce) {
  openScreen();
  answerCheckState(1);
  ASSERT_TRUE(screen()->view()->viewNamed("stopReceivingBtn")->tap());
  answerCheckState(0);
  const std::size_t reports = requestsTo(kReport);
  loop_.runFor(3 * BackGroundRuningUtil::kReportInterval);
  EXPECT_EQ(requestsTo(kReport), reports);

  ASSERT_TRUE(screen()->view()->viewNamed("startReceivingBtn")->tap());
  answerCheckState(1);
  EXPECT_EQ(requestsTo(kReport), reports + 1);
}

// ---- A tap that finds the switch in the state it asks for

struct SameStateCase {
  std::string name;
  bool onDuty;
  std::string button;
  // The value the check after the tap reports, equal to the state the button asks for.
  int isActive;  // what "walker/check-state" answers
};

class SameStateTest : public ListeningFixture,
                      public ::testing::WithParamInterface<SameStateCase> {};

// Tapping the button for the state he is already in: the check confirms it, so there is no toggle
// and the spin state stays. The poll timer's fire date, the poll and report counts and the list
// all stay as they were.
TEST_P(SameStateTest, TheSwitchAlreadyInTheStateChangesNothingNotEvenThePoll) {
  const SameStateCase& tested = GetParam();
  openScreen();
  answerCheckState(1);
  answer(kPoll, succeeded(Dictionary{{"orders", List{orderJson(7, 60)}}}));
  if (!tested.onDuty) {
    ASSERT_TRUE(screen()->view()->viewNamed("stopReceivingBtn")->tap());
    answerCheckState(0);
    // Off duty the list was emptied, so a pushed order puts one row back, and the tap must not
    // empty it again.
    deliverPush(2001, orderJson(8, 60));
  }
  ASSERT_EQ(table()->numberOfRowsInSection(0), 1);
  // Captured to show the tap does not reschedule the poll.
  const platform::Date nextPoll = screen()->askForOrderTimer()->fireDate();
  const std::size_t polls = requestsTo(kPoll);
  const std::size_t reports = requestsTo(kReport);

  ASSERT_TRUE(screen()->view()->viewNamed(tested.button)->tap());
  answerCheckState(tested.isActive);

  EXPECT_EQ(screen()->animating(), tested.onDuty);
  EXPECT_EQ(screen()->askForOrderTimer()->fireDate(), nextPoll);
  EXPECT_EQ(requestsTo(kPoll), polls);
  EXPECT_EQ(requestsTo(kReport), reports);
  EXPECT_EQ(table()->numberOfRowsInSection(0), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, SameStateTest,
    ::testing::Values(SameStateCase{"OnDutyWhileOn", true, "startReceivingBtn", 1},
                      SameStateCase{"OffDutyWhileOff", false, "stopReceivingBtn", 0}),
    CaseName());

TEST_F(DutySwitchTest, TheScreenHidesTheNavigationBar) {
  openScreen();
  EXPECT_TRUE(navigation()->isNavigationBarHidden());
}

// ---- A driver who is not approved

class NotApprovedTest : public ListeningFixture {
 protected:
  // Runs after the base SetUp, so is_approved is 0 before any test opens the screen.
  void SetUp() override {
    ListeningFixture::SetUp();
    defaults().setObject(0, "is_approved");
  }
};

// Without approval no poll timer exists, the start button takes no touches, and no check or poll
// goes out over three intervals. The alert tagged 1007 offers cancel and confirm instead.
TEST_F(NotApprovedTest, NoPollNoDutyAndTheAlertOffersTheProfile) {
  openScreen();

  EXPECT_EQ(screen()->askForOrderTimer(), nullptr);
  EXPECT_FALSE(screen()->view()->viewNamed("startReceivingBtn")->tap()) << "no touches";
  loop_.runFor(3 * ListeningOrderVC::kPollInterval);
  EXPECT_EQ(requestsTo(kCheck), 0U);
  EXPECT_EQ(requestsTo(kPoll), 0U);
  const auto alert = frontAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->tag(), 1007);
  EXPECT_EQ(alert->title(), "提示");
  EXPECT_EQ(alert->message(), "您的信息尚未完善，填写信息，审核通过就可以接单了，现在去填写？");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
  EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
}

// Cancel leaves the one screen on the stack. Calling startReceivingClick shows the alert again,
// and confirm pushes the profile screen, still without any check.
TEST_F(NotApprovedTest, CancelStaysAndConfirmOpensTheProfile) {
  openScreen();
  ASSERT_TRUE(frontAlert()->tapButton("取消"));
  EXPECT_EQ(navigation()->viewControllers().size(), 1U);

  screen()->startReceivingClick();  // as the automatic start would
  ASSERT_NE(frontAlert(), nullptr);
  ASSERT_TRUE(frontAlert()->tapButton("确定"));
  const auto profile =
      std::dynamic_pointer_cast<support::ScreenStandIn>(navigation()->topViewController());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->identifier(), "VLProfileViewController");
  EXPECT_EQ(requestsTo(kCheck), 0U);
}

// With no approval, pushed orders reach no listener, so the order list stays empty.
TEST_F(NotApprovedTest, PushesFindNoListener) {
  openScreen();
  deliverPush(2001, orderJson(7, 60));
  EXPECT_TRUE(screen()->orderArray().empty());
}

}  // namespace
}  // namespace dispatch::test
