// The passenger-style bottom bar: its title and views by status, the wait clock, the running
// detail and the guard against a double tap.
#include "trip/VLOrderProgressButtomView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/Order.h"
#include "platform/ui/Color.h"
#include "tests/trip/TripFixture.h"
#include "trip/VLRunningDetailResult.h"

namespace trip::test {
namespace {

using platform::Dictionary;
using platform::Value;
using platform::ui::AttributedText;
using platform::ui::Color;
using platform::ui::ControlState;

// An order built from the fields, wrapped in a passenger entity as the bar takes it.
std::shared_ptr<VLPassengerEntity> passenger(Dictionary fields) {
  auto order = std::make_shared<Order>();
  order->initWithAttribute(fields);
  return VLPassengerEntity::passengerWithOrder(order);
}

// The acceptance time is a fixed text, so only the status differs between orders.
Dictionary orderInStatus(int status) {
  return {{"id", 57}, {"status", status}, {"walker_accepted_at", "2015-06-01 10:00:00"}};
}

// Each test gets a bar from the bar's own factory; the assertion in SetUp stops the test at once
// if there is none.
class ButtomViewTest : public TripFixture {
 protected:
  void SetUp() override {
    TripFixture::SetUp();
    bar_ = VLOrderProgressButtomView::orderProgressButtomView();
    ASSERT_NE(bar_, nullptr);
  }

  // The bar showing an order accepted `seconds` ago, in status 4.
  void waitingSince(double seconds) {
    // timeText renders the fake clock's now less the seconds, so the wait began that long ago.
    bar_->setPassengerEntity(passenger(
        {{"id", 57}, {"status", 4}, {"walker_accepted_at", timeText(clock_->now() - seconds)}}));
  }
  // The label's plain text, colours left out.
  std::string waitText() const { return bar_->lblWaitTime()->attributedText().string(); }

  std::shared_ptr<VLOrderProgressButtomView> bar_;
};

// ---- The wait clock

struct WaitCase {
  const char* name;
  Value acceptedAt;   // a number: seconds before now; a text: as sent
  std::string shown;  // "" when the label keeps its text
};

class WaitClockTest : public ButtomViewTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitClockTest, ShowsTheMinutesWithinTheHourUpToTheTwentyNinth) {
  const Value& accepted = GetParam().acceptedAt;
  // "before" marks the label, so a case that leaves it is told from one that empties it.
  bar_->lblWaitTime()->setText("before");
  bar_->setPassengerEntity(
      passenger({{"id", 57},
                 {"status", 4},
                 {"walker_accepted_at",
                  accepted.isNumber() ? Value(timeText(clock_->now() - accepted.doubleValue()))
                                      : accepted}}));

  if (GetParam().shown.empty()) {
    EXPECT_EQ(waitText(), "before");
    return;
  }
  // A black prefix followed by the minutes and seconds in orange.
  const AttributedText expected{{"正在等待 ", Color::black()}, {GetParam().shown, Color::orange()}};
  EXPECT_EQ(bar_->lblWaitTime()->attributedText(), expected);
}

// 605 s shows "10:05s"; from 30:00 to 59:59 the label keeps its text; 61:05 shows the minutes
// within the hour, 61 - 60 = 1, as "01:05s"; an acceptance 90 s ahead shows "00:00s"; an empty or
// unparsable time keeps the text.
INSTANTIATE_TEST_SUITE_P(
    Acceptances, WaitClockTest,
    ::testing::Values(WaitCase{"TenMinutesFive", 605, "10:05s"},
                      WaitCase{"TwentyNineFiftyNine", 29 * 60 + 59, "29:59s"},
                      WaitCase{"ThirtyMinutesKeepTheLastText", 30 * 60, ""},
                      WaitCase{"FiftyNineMinutesKeepTheLastText", 59 * 60 + 59, ""},
                      WaitCase{"SixtyOneMinutesShowAgainWithinTheHour", 61 * 60 + 5, "01:05s"},
                      WaitCase{"InTheFutureCountsAsNothing", -90, "00:00s"},
                      WaitCase{"NoAcceptanceKeepsTheText", Value(""), ""},
                      WaitCase{"UnparsableKeepsTheText", Value("yesterday"), ""}),
    CaseName());

// In a superview, accepted 29:57 ago: 2 s later the label reads 29:59 and one more second reaches
// the 30th minute, which keeps it; removal from the superview drops the timer, so the text drawn
// for a 5 s wait stays after 3 s.
TEST_F(ButtomViewTest, TheWaitClockTicksEverySecondAndStopsWhenTheBarLeaves) {
  auto screen = platform::ui::View::create();
  screen->addSubview(bar_);
  waitingSince(29 * 60 + 57);
  loop_.runFor(2.0);
  EXPECT_EQ(waitText(), "正在等待 29:59s");
  loop_.runFor(1.0);
  EXPECT_EQ(waitText(), "正在等待 29:59s") << "the 30th minute keeps the last text";

  waitingSince(5);
  bar_->removeFromSuperview();
  EXPECT_EQ(bar_->countdownTime(), nullptr);
  loop_.runFor(3.0);
  EXPECT_EQ(waitText(), "正在等待 00:05s");
}

TEST_F(ButtomViewTest, TheWaitClockDoesNotKeepTheBarAlive) {
  waitingSince(5);
  // The bar lives only through bar_: once that is reset the weak reference is expired, so the
  // clock holds no strong reference to it.
  std::weak_ptr<VLOrderProgressButtomView> weak = bar_;
  bar_.reset();
  EXPECT_TRUE(weak.expired());
  loop_.runFor(3.0);  // no tick reaches the bar that is gone
}

// ---- Status

struct StatusCase {
  const char* name;
  int status;
  std::string title;
  bool waitShown;
  bool figuresShown;
};

class StatusTest : public ButtomViewTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTest, NamesTheNextStepAndShowsItsViews) {
  // Status 5 is drawn first, so its figures must be hidden again by the case's status.
  bar_->setPassengerEntity(passenger(orderInStatus(5)));
  bar_->setPassengerEntity(passenger(orderInStatus(GetParam().status)));

  EXPECT_EQ(bar_->btnDone()->titleForState(ControlState::Normal), GetParam().title);
  EXPECT_EQ(!bar_->lblWaitTime()->isHidden(), GetParam().waitShown);
  EXPECT_EQ(!bar_->overviewView()->isHidden(), GetParam().figuresShown);
  EXPECT_EQ(!bar_->lblValuation()->isHidden(), GetParam().figuresShown);
  EXPECT_EQ(bar_->countdownTime() != nullptr, GetParam().waitShown);
}

// Statuses 2 and 3 ask for arrival, 4 for leaving with the wait clock, 5 for delivery with the
// figures and 6 for delivery without them.
INSTANTIATE_TEST_SUITE_P(Statuses, StatusTest,
                         ::testing::Values(StatusCase{"Accepted", 2, "我已到达", false, false},
                                           StatusCase{"Started", 3, "我已到达", false, false},
                                           StatusCase{"Waiting", 4, "前往目的地", true, false},
                                           StatusCase{"Driving", 5, "已送达", false, true},
                                           StatusCase{"Arrived", 6, "已送达", false, false}),
                         CaseName());

// Moving from 4 to 6 hides the wait label but leaves the clock running.
TEST_F(ButtomViewTest, AClockStartedAtFourGoesOnHiddenAfterTheStatusMovesOn) {
  waitingSince(5);
  bar_->setPassengerEntity(passenger(orderInStatus(6)));
  EXPECT_TRUE(bar_->lblWaitTime()->isHidden());
  ASSERT_NE(bar_->countdownTime(), nullptr);
  EXPECT_TRUE(bar_->countdownTime()->isValid());
}

// ---- The running detail

TEST_F(ButtomViewTest, DrivingAsksForTheRunningDetailAtEveryRedrawWithThePreciseCoordinate) {
  // Eleven decimals, which the form carries unrounded; each of the two redraws of status 5 sends
  // its own request.
  auto entity = passenger(orderInStatus(5));
  entity->coordinate = {31.23041234567, 121.47371234567};
  bar_->setPassengerEntity(entity);
  bar_->setPassengerEntity(entity);

  EXPECT_EQ(requestsTo("taxi/running-detail"), 2U);
  const Dictionary& form = sent("taxi/running-detail");
  EXPECT_EQ(form["order_id"], Value("57"));
  EXPECT_EQ(form["latitude"], Value("31.23041234567"));
  EXPECT_EQ(form["longitude"], Value("121.47371234567"));
  EXPECT_FALSE(form.contains("walker_id"));
}

struct FiguresCase {
  const char* name;
  Value data;
  std::string distance;  // "" when the label keeps its text
  std::string duration;
  std::string fare;
};

class RunningDetailTest : public ButtomViewTest,
                          public ::testing::WithParamInterface<FiguresCase> {};

TEST_P(RunningDetailTest, ShowsTheFiguresWithTheNumbersInOrange) {
  bar_->setPassengerEntity(passenger(orderInStatus(5)));
  answerJson("taxi/running-detail", Dictionary{{"success", 1}, {"data", GetParam().data}});

  const auto expect = [](const std::shared_ptr<platform::ui::Label>& label,
                         const std::string& first, const std::string& number,
                         const std::string& end) {
    // An empty expectation means the reply left the label alone: a nib text has at most one run.
    if (number.empty()) {
      EXPECT_TRUE(label->attributedText().runs().size() <= 1) << label->text();
      return;
    }
    EXPECT_EQ(label->attributedText(), (AttributedText{{first}, {number, Color::orange()}, {end}}));
  };
  expect(bar_->lblDistance(), "行驶里程：", GetParam().distance, "公里");
  expect(bar_->lblDuration(), "行驶时长：", GetParam().duration, "分钟");
  expect(bar_->lblValuation(), "计价：", GetParam().fare, "元");
}

// Distance and duration show one decimal and the fare two: 12.3 reads "12.3", the text "12" reads
// "12.0", 25.5 reads "25.50"; texts with units read as 0; data that is no dictionary changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Replies, RunningDetailTest,
    ::testing::Values(
        FiguresCase{"NumbersAndAWholeText",
                    Dictionary{{"distance", 12.3}, {"running_time", "12"}, {"distance_cost", 25.5}},
                    "12.3", "12.0", "25.50"},
        FiguresCase{"NumbersSentAsNumbers",
                    Dictionary{{"distance", 3}, {"running_time", 7.5}, {"distance_cost", "8.25"}},
                    "3.0", "7.5", "8.25"},
        FiguresCase{"TextsThatAreNotWholeNumbersCountAsNothing",
                    Dictionary{{"distance", "12km"}, {"running_time", "12分"}}, "0.0", "0.0",
                    "0.00"},
        FiguresCase{"NullDataChangesNothing", Value(Value::null), "", "", ""},
        FiguresCase{"ListDataChangesNothing", platform::List{1, 2}, "", "", ""}),
    CaseName());

// Three requests: the first is refused, the second is answered after the bar moved on to order 58,
// the third stays open; none changes the distance label.
TEST_F(ButtomViewTest, ARefusalOrAReplyForAnotherOrderChangesNothing) {
  bar_->setPassengerEntity(passenger(orderInStatus(5)));
  answerJson("taxi/running-detail", refusal(4003));
  bar_->setPassengerEntity(passenger(orderInStatus(5)));
  bar_->setPassengerEntity(passenger({{"id", 58}, {"status", 5}}));
  const auto asked = indicesOf("taxi/running-detail");
  ASSERT_EQ(asked.size(), 3U);
  transport_->replyText(asked[1], R"({"success":1,"data":{"distance":9}})");
  loop_.runUntilIdle();

  EXPECT_EQ(bar_->lblDistance()->text(), "行驶里程：0.0公里") << "as the nib has it";
}

struct FigureCase {
  const char* name;
  Value value;
  double figure;
};

class FigureTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(FigureTest, ReadsNumbersAsTheyAreAndOnlyWholeDecimalTexts) {
  // VLRunningDetailResult::figure alone, without the bar or the fixture.
  EXPECT_DOUBLE_EQ(VLRunningDetailResult::figure(GetParam().value), GetParam().figure);
}

// A number passes through single precision, so 12.3 reads as static_cast<double>(12.3F), about
// 12.30000019; texts are read only when they are an optional minus, digits and at most one point,
// so blanks, exponents, commas, a second point and "inf" all read 0.
INSTANTIATE_TEST_SUITE_P(
    Values, FigureTest,
    ::testing::Values(FigureCase{"Number", 12.3, static_cast<double>(12.3F)},
                      FigureCase{"Integer", 12, 12.0}, FigureCase{"WholeText", "12", 12.0},
                      FigureCase{"DecimalText", "12.5", 12.5},
                      FigureCase{"NegativeText", "-3.5", -3.5},
                      FigureCase{"LeadingNumberOnly", "12分", 0.0}, FigureCase{"Blank", " 12", 0.0},
                      FigureCase{"Exponent", "1e3", 0.0}, FigureCase{"Comma", "12,5", 0.0},
                      FigureCase{"TwoPoints", "1.2.3", 0.0}, FigureCase{"Infinity", "inf", 0.0},
                      FigureCase{"Empty", "", 0.0}, FigureCase{"Null", Value(Value::null), 0.0}),
    CaseName());

// ---- The button

class TapLog final : public VLOrderProgressButtomViewDelegate {
 public:
  void progressButtomView(VLOrderProgressButtomView&,
                          const std::shared_ptr<VLPassengerEntity>& entity) override {
    // Keeps every entity the bar reports, in order, for the tests to count and compare.
    taps.push_back(entity);
  }
  std::vector<std::shared_ptr<VLPassengerEntity>> taps;
};

// The first tap reaches the delegate; one 1.4 s later is dropped; one 1.5 s after the first is
// taken, and the first report carries the entity set on the bar.
TEST_F(ButtomViewTest, TapsWithinOneAndAHalfSecondsReachTheDelegateOnce) {
  auto log = std::make_shared<TapLog>();
  auto entity = passenger(orderInStatus(3));
  bar_->setDelegate(log);
  bar_->setPassengerEntity(entity);

  bar_->btnDone()->tap();
  loop_.runFor(1.4);
  bar_->btnDone()->tap();
  EXPECT_EQ(log->taps.size(), 1U);
  loop_.runFor(0.1);
  bar_->btnDone()->tap();

  ASSERT_EQ(log->taps.size(), 2U);
  EXPECT_EQ(log->taps[0], entity);
}

}  // namespace
}  // namespace trip::test
