// The freight in-progress screen's actions: start, cancel with a reason, finish at the last
// stop, and the calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "app/ExpiredLogin.h"
#include "app/location/VLSystemLocationManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/support/ScopedSettings.h"
#include "tests/trip/OrderProgressFixture.h"
#include "trip/VLAppraiseViewController.h"

namespace trip::test {
namespace {

using platform::TransportError;
using platform::ui::Button;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The paths of the three requests these tests answer; a request is recognised by the ending of its
// address, as the check on the start request does with ends_with.
constexpr const char* kStarted = "walker/walk-started";
constexpr const char* kCompleted = "walker/walk-completed";
constexpr const char* kTerminated = "walker/order-terminated";
// No shorter than a request's own time-out.
constexpr platform::TimeInterval kReplyTimeout = 60.0;

// ---- Start

// None: the request has not ended when the time-out is up; Unanswered: it ended without a reply.
enum class Answer { Success, Refusal, LoginExpired, None, Unanswered };

// One way a start request can end, with what the screen should show afterwards: whether the status
// change is posted, the overlay's final text and whether the start button takes touches again.
struct StartCase {
  const char* name;
  Answer answer;
  bool posted;          // "OrderStatusChange" 5
  const char* overlay;  // the overlay's last text
  bool buttonTakesTouches;
};

class StartTest : public OrderProgressFixture, public ::testing::WithParamInterface<StartCase> {};

// The start request carries the order id, an empty location text and the coordinates as strings;
// the overlay and the disabled button must both be up before any answer arrives.
TEST_P(StartTest, StartsTheTripOrSaysItFailed) {
  const StartCase& c = GetParam();
  open(orderRecord(4));
  app::test::NotificationLog log({"OrderStatusChange"});
  const auto start = named<Button>("startWalkBtn");
  start->tap();

  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->labelText(), "请求中...");
  EXPECT_FALSE(start->isUserInteractionEnabled());
  const auto& form = transport_->requests().back().form;
  EXPECT_TRUE(transport_->requests().back().url.ends_with(kStarted));
  EXPECT_EQ(form["order_id"], Value("101"));
  EXPECT_EQ(form["location"], Value(""));
  EXPECT_EQ(form["latitude"], Value("31.2304"));
  EXPECT_EQ(form["longitude"], Value("121.4737"));

  // Kept so the checks below still reach the overlay shown for the request, even after it is
  // hidden.
  const auto shown = overlay();
  switch (c.answer) {
    case Answer::Success:
      answerLatest(kStarted, Dictionary{{"success", 1}});
      break;
    case Answer::Refusal:
      answerLatest(kStarted, refusal(4001));
      break;
    case Answer::LoginExpired:
      answerLatest(kStarted, refusal(4003));
      break;
    case Answer::None:
      // One second short of the 60-second time-out, the overlay must still be up; the 1.5 seconds
      // run below then take the total to 60.5 seconds, past the time-out.
      loop_.runFor(kReplyTimeout - 1);
      EXPECT_TRUE(shown->isShown()) << "it waits as long as the request may take";
      break;
    case Answer::Unanswered:
      // A status-500 failure ends the request with no reply, so only the overlay's hide animation
      // needs to run before it is gone.
      transport_->fail(transport_->indexOf(kStarted), {TransportError::Kind::Status, 500});
      loop_.runFor(platform::ui::ProgressHUD::kAnimationDuration);
      EXPECT_FALSE(shown->isShown()) << "at once, not at the end of the time-out";
      EXPECT_TRUE(start->isUserInteractionEnabled());
      break;
  }
  // Only the two refusals replace the overlay's text, with the failure text; a success, a time-out
  // or a reply-less end all leave the requesting text.
  EXPECT_EQ(shown->labelText(), c.overlay);
  // Long enough for the failure text to be read and then taken down; afterwards the button takes
  // touches in every case but a success.
  loop_.runFor(1.5);
  EXPECT_FALSE(shown->isShown());
  EXPECT_EQ(start->isUserInteractionEnabled(), c.buttonTakesTouches);
  EXPECT_EQ(log.posted.size(), c.posted ? 1U : 0U);
  if (c.posted) {
    EXPECT_EQ(log.posted[0].userInfo, (Dictionary{{"orderState", 5}}));
    EXPECT_FALSE(start->isEnabled()) << "state 5 without the owner's confirmation";
  }
  EXPECT_THAT(alerts(), IsEmpty()) << "an expired login shows only the overlay's text";
  // Counted before and after one poll interval: exactly one more detail request proves the start
  // did not stop the poll, whatever the answer.
  const std::size_t polls = requestsTo("walker/order-detail");
  loop_.runFor(OrderProgressVC::kPollInterval);
  EXPECT_EQ(requestsTo("walker/order-detail"), polls + 1) << "the poll goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StartTest,
    ::testing::Values(StartCase{"Success", Answer::Success, true, "请求中...", false},
                      StartCase{"Refusal", Answer::Refusal, false, "点击失败", true},
                      StartCase{"LoginExpired", Answer::LoginExpired, false, "点击失败", true},
                      StartCase{"NoAnswer", Answer::None, false, "请求中...", true},
                      StartCase{"EndedWithoutReply", Answer::Unanswered, false, "请求中...", true}),
    app::test::CaseName());

// The receiver label is blanked after the tap, so the expected name can only come from the start's
// answer rewriting it, not from what the detail answer put there.
TEST_F(OrderProgressFixture, AStartNamesTheNextReceiver) {
  open(orderRecord(4));
  answerDetail(orderRecord(4, threeStops(1)));
  named<Button>("startWalkBtn")->tap();
  named<platform::ui::Label>("ownerNameLable")->setText("");
  answerLatest(kStarted, Dictionary{{"success", 1}});
  EXPECT_EQ(named<platform::ui::Label>("ownerNameLable")->text(), "收货人2");
}

// ---- Cancel

class CancelTest : public OrderProgressFixture {
 protected:
  // Taps cancel and answers the reason alert with `reason`.
  void cancelWith(const std::string& reason) {
    // A failed ASSERT here returns from this helper only; the calling test goes on with its own
    // checks.
    named<Button>("cancelOrderBtn")->tap();
    ASSERT_EQ(alerts().size(), 1U);
    const auto alert = alerts().back();
    ASSERT_EQ(alert->title(), "取消理由(必填)");
    ASSERT_EQ(alert->tag(), OrderProgressVC::kCancelReasonTag);
    ASSERT_EQ(alert->buttonTitleAtIndex(0), "取消");
    // The reason goes in the alert's first text field before OK is tapped; the first button is the
    // alert's cancel.
    alert->textFieldAtIndex(0)->setText(reason);
    ASSERT_TRUE(alert->tapButton("OK"));
  }
};

TEST_F(CancelTest, OfflineTheNetworkAlertComesInstead) {
  open(orderRecord(4));
  // With the network unreachable, the tap shows the network alert instead of the reason alert and
  // sends no termination request.
  network_ = platform::NetworkStatus::NotReachable;
  named<Button>("cancelOrderBtn")->tap();
  ASSERT_EQ(alerts().size(), 1U);
  EXPECT_EQ(alerts()[0]->title(), "网路状态");
  EXPECT_EQ(alerts()[0]->message(), "网络繁忙，请稍后再试.");
  EXPECT_EQ(requestsTo(kTerminated), 0U);
}

// Confirming an empty reason sends nothing and leaves no alert behind.
TEST_F(CancelTest, AnEmptyReasonSendsNothing) {
  open(orderRecord(4));
  cancelWith("");
  EXPECT_EQ(requestsTo(kTerminated), 0U);
  EXPECT_THAT(alerts(), IsEmpty());
}

TEST_F(CancelTest, ACancelledOrderLeadsToListeningWithAMessage) {
  open(orderRecord(4));
  cancelWith("车坏了");
  const auto& form = transport_->requests().back().form;
  EXPECT_EQ(form["order_id"], Value("101"));
  EXPECT_EQ(form["remark"], Value("车坏了"));
  answerLatest(kTerminated, Dictionary{{"success", 1}});

  EXPECT_EQ(rootIdentifier(), "ListeningOrderVC");
  ASSERT_NE(overlay(), nullptr) << "on the listening screen, where the driver sees it";
  EXPECT_EQ(overlay()->labelText(), "订单已取消");
  EXPECT_EQ(overlay()->mode(), platform::ui::ProgressHUDMode::Text);
  loop_.runFor(2.0 + platform::ui::ProgressHUD::kAnimationDuration);
  EXPECT_EQ(overlay(), nullptr);
}

// Refusal 4003 brings the expired-login alert; three poll intervals later there is still only the
// one detail request the screen made on opening, so the poll has stopped.
TEST_F(CancelTest, AnExpiredLoginStopsThePollAndAsksToLogInAgain) {
  open(orderRecord(4));
  cancelWith("车坏了");
  refuseLatest(kTerminated, 4003);
  ASSERT_EQ(alerts().size(), 1U);
  EXPECT_EQ(alerts()[0]->tag(), ExpiredLogin::kAlertTag);
  loop_.runFor(3 * OrderProgressVC::kPollInterval);
  EXPECT_EQ(requestsTo("walker/order-detail"), 1U);
}

// Any other refusal, 4010 here, shows an untitled failure alert and leaves this screen at the
// root.
TEST_F(CancelTest, AnotherRefusalSaysTheCancellationFailed) {
  open(orderRecord(4));
  cancelWith("车坏了");
  refuseLatest(kTerminated, 4010);
  ASSERT_EQ(alerts().size(), 1U);
  EXPECT_EQ(alerts()[0]->title(), "");
  EXPECT_EQ(alerts()[0]->message(), "取消订单不成功！");
  EXPECT_EQ(rootScreen(), screen_);
}

// ---- Finish

enum class Geocoder { Address, Empty, None };

// One finish attempt: the order's stops, how the geocoder answers, the refusal of the completion
// if any, whether a completion request should be sent and the outcome() expected.
struct FinishCase {
  const char* name;
  List stops;
  Geocoder geocoder;
  std::optional<int> refusal;  // none: the completion succeeds
  bool sent;
  const char* outcome;  // "rating", "login", "failed" or ""
};

// Tells what the finish led to: "rating" when the appraise screen sits above this one on a
// two-screen stack; otherwise it reads the first alert, and an alert that is neither expired-login
// nor failure returns its own message, so an unexpected alert shows up in the failure output.
class FinishTest : public OrderProgressFixture, public ::testing::WithParamInterface<FinishCase> {
 protected:
  std::string outcome() const {
    if (navigation()->viewControllers().size() == 2) {
      if (std::dynamic_pointer_cast<VLAppraiseViewController>(navigation()->topViewController())) {
        return "rating";
      }
    }
    if (alerts().empty()) return "";
    if (alerts()[0]->tag() == ExpiredLogin::kAlertTag) return "login";
    return alerts()[0]->message() == "点击失败" ? "failed" : alerts()[0]->message();
  }
};

// The geocoder is asked once, with the position the fake manager hands out, and the overlay shows
// the requesting text while it waits.
TEST_P(FinishTest, CompletesTheOrderOnlyAtTheLastStop) {
  const FinishCase& c = GetParam();
  open(orderRecord(5, c.stops, 1));
  answerDetail(orderRecord(5, c.stops, 1));
  const platform::map::Coordinate here{31.1942, 121.3203};
  location_->current = platform::location::Location(here);
  named<Button>("walkFinishedBtn")->tap();

  EXPECT_EQ(location_->asked(), std::vector<platform::map::Coordinate>{here});
  const auto shown = overlay();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->labelText(), "请求中...");
  switch (c.geocoder) {
    case Geocoder::Address:
      // Two places: the completion's location must take the first one's address only.
      location_->answer(0, {"上海市虹桥站", "elsewhere"});
      break;
    case Geocoder::Empty:
      location_->answer(0, {});
      break;
    case Geocoder::None:
      // No answer at all: running for the full time-out is what takes the overlay down.
      loop_.runFor(kReplyTimeout);
      break;
  }
  // Whatever the geocoder did, the overlay is gone before any completion reply; then a completion
  // is sent only for a last stop or an order without stops, and only with an address.
  EXPECT_FALSE(shown->isShown());
  ASSERT_EQ(requestsTo(kCompleted), c.sent ? 1U : 0U);
  if (c.sent) {
    const auto& form = transport_->requests().back().form;
    EXPECT_EQ(form["location"], Value("上海市虹桥站"));
    EXPECT_EQ(form["order_id"], Value("101"));
    EXPECT_EQ(form["latitude"], Value("31.1942"));
    EXPECT_EQ(form["longitude"], Value("121.3203"));
    if (c.refusal) {
      refuseLatest(kCompleted, *c.refusal);
    } else {
      answerLatest(kCompleted, Dictionary{{"success", 1}, {"data", Dictionary{}}});
    }
  }
  EXPECT_EQ(outcome(), c.outcome);
}

// Among the three-stop orders only threeStops(2) sends a completion; an empty geocoder result or
// none at all sends nothing even there, and refusal 4004 counts as an expired login, like 4003.
INSTANTIATE_TEST_SUITE_P(
    Finishes, FinishTest,
    ::testing::Values(
        FinishCase{"NextStopNotTheLast", threeStops(1), Geocoder::Address, std::nullopt, false, ""},
        FinishCase{"LastStop", threeStops(2), Geocoder::Address, std::nullopt, true, "rating"},
        FinishCase{"AllStopsDone", threeStops(3), Geocoder::Address, std::nullopt, false, ""},
        // Completed at its destination, as at a last stop.
        FinishCase{"WithoutStops", {}, Geocoder::Address, std::nullopt, true, "rating"},
        FinishCase{"LoginExpired", threeStops(2), Geocoder::Address, 4004, true, "login"},
        FinishCase{"OtherError", threeStops(2), Geocoder::Address, 4010, true, "failed"},
        FinishCase{"EmptyGeocoderResult", threeStops(2), Geocoder::Empty, std::nullopt, false, ""},
        FinishCase{"NoGeocoderAnswer", threeStops(2), Geocoder::None, std::nullopt, false, ""}),
    app::test::CaseName());

// Offline, the finish stops at the network alert: no overlay and no geocoding request.
TEST_F(OrderProgressFixture, OfflineTheFinishShowsTheNetworkAlertOnly) {
  open(orderRecord(5, threeStops(2), 1));
  answerDetail(orderRecord(5, threeStops(2), 1));
  network_ = platform::NetworkStatus::NotReachable;
  named<Button>("walkFinishedBtn")->tap();
  ASSERT_EQ(alerts().size(), 1U);
  EXPECT_EQ(alerts()[0]->title(), "网路状态");
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_THAT(location_->asked(), IsEmpty());
}

// The geocoder answering after the time-out has ended the wait must not start a completion
// request.
TEST_F(OrderProgressFixture, AGeocoderAnswerAfterTheTimeOutIsDropped) {
  open(orderRecord(5, threeStops(2), 1));
  answerDetail(orderRecord(5, threeStops(2), 1));
  named<Button>("walkFinishedBtn")->tap();
  loop_.runFor(kReplyTimeout);
  location_->answer(0, {"上海市虹桥站"});
  EXPECT_EQ(requestsTo(kCompleted), 0U);
}

// The settings give the system manager a geocoder address, and its geocoding goes through this
// fake transport, installed after opening and before the tap, so the test can fail the request
// itself.
TEST_F(OrderProgressFixture, AGeocoderErrorOfTheSystemManagerTimesOut) {
  support::ScopedSettings settings({{"GeocoderAddress", "http://geocoder.example/"}});
  auto geocoding = std::make_shared<platform::FakeTransport>();
  open(orderRecord(5, threeStops(2), 1));
  VLBaseLocationManager::overrideSharedInstance(VLSystemLocationManager::create(geocoding));
  answerDetail(orderRecord(5, threeStops(2), 1));
  named<Button>("walkFinishedBtn")->tap();
  ASSERT_EQ(geocoding->requests().size(), 1U);
  // A connection failure; runUntilIdle lets its completions run, yet only the time-out takes the
  // overlay down and no completion is sent.
  geocoding->fail(0, {.kind = TransportError::Kind::Connection});
  loop_.runUntilIdle();
  ASSERT_NE(overlay(), nullptr) << "the manager does not tell the screen of the error";
  loop_.runFor(kReplyTimeout);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(requestsTo(kCompleted), 0U);
}

// ---- Calls

struct CallCase {
  const char* name;
  Value phone;
  std::vector<std::string> calls;
};

class OwnerCallTest : public OrderProgressFixture,
                      public ::testing::WithParamInterface<CallCase> {};

// The owner's phone is dialled from the right bar button; "+86 (138) 0000-0000" becomes
// "tel:+8613800000000", keeping the plus and the digits, a number value dials its digits, and
// empty, missing, "138;reboot" or a lone "+" make no call.
TEST_P(OwnerCallTest, CallsOnlyAPhoneNumber) {
  Dictionary record = orderRecord(4);
  record.set("owner", Dictionary{{"name", "张货主"}, {"phone", GetParam().phone}});
  open(record);
  answerDetail(record);
  screen_->navigationItem().rightBarButtonItem()->customView()->tap();
  EXPECT_EQ(calls(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Phones, OwnerCallTest,
    ::testing::Values(CallCase{"Plain", "13800000000", {"tel:13800000000"}},
                      CallCase{"Written", "+86 (138) 0000-0000", {"tel:+8613800000000"}},
                      CallCase{"ANumberValue", Value(13800000000LL), {"tel:13800000000"}},
                      CallCase{"Empty", "", {}}, CallCase{"Missing", Value(), {}},
                      CallCase{"NotANumber", "138;reboot", {}}, CallCase{"OnlyAPlus", "+", {}}),
    app::test::CaseName());

struct ReceiverCase {
  const char* name;
  Value phone;
  std::vector<std::string> calls;
};

class ReceiverCallTest : public OrderProgressFixture,
                         public ::testing::WithParamInterface<ReceiverCase> {};

// The receiver called is the second stop's; a number value of zero, a negative one or no phone at
// all makes no call.
TEST_P(ReceiverCallTest, CallsAPositiveNumberOfTheNextStop) {
  const List stops = {stop("A", "B", 1), stop("B", "C", 0, "王收货", GetParam().phone)};
  open(orderRecord(5, stops, 1));
  answerDetail(orderRecord(5, stops, 1));
  titled("联系收货人")->tap();
  EXPECT_EQ(calls(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Phones, ReceiverCallTest,
    ::testing::Values(ReceiverCase{"Number", Value(13912345678LL), {"tel:13912345678"}},
                      ReceiverCase{"Zero", Value(0), {}}, ReceiverCase{"Negative", Value(-5), {}},
                      ReceiverCase{"Missing", Value(), {}}),
    app::test::CaseName());

// ---- Map

TEST_F(OrderProgressFixture, TheMapCentresOnlyOnPointsAboveOneDegree) {
  // The screen starts with tracking and the user's position off, is the map's delegate, and
  // centres on the order's point with a span of 0.005 in each direction.
  open(orderRecord(4));
  const auto map = this->map();
  EXPECT_EQ(map->userTrackingMode(), platform::map::UserTrackingMode::None);
  EXPECT_FALSE(map->showsUserLocation());
  EXPECT_EQ(map->delegate(), screen_);
  const platform::map::CoordinateRegion centred = screen_->region();
  EXPECT_EQ(centred.center, (platform::map::Coordinate{31.2304f, 121.4737f}));
  EXPECT_EQ(centred.span, (platform::map::CoordinateSpan{0.005, 0.005}));
  const platform::map::CoordinateRegion shown = map->region();

  // Points at or below one degree in either coordinate are ignored: {31.2, 1.0} has a longitude of
  // exactly 1.0, so neither the screen's region nor the map's changes.
  screen_->locatePoint({0, 0});
  screen_->locatePoint({31.2, 1.0});
  EXPECT_EQ(screen_->region(), centred);
  EXPECT_EQ(map->region(), shown);

  // Each "+" widens the span by 0.00001 (0.005 to 0.00502 after two taps) and "-" narrows it by as
  // much; the map then shows the screen's region as regionThatFits adjusts it.
  titled("+")->tap();
  titled("+")->tap();
  EXPECT_NEAR(screen_->region().span.latitudeDelta, 0.00502, 1e-12);
  EXPECT_NEAR(screen_->region().span.longitudeDelta, 0.00502, 1e-12);
  titled("-")->tap();
  EXPECT_NEAR(screen_->region().span.latitudeDelta, 0.00501, 1e-12);
  EXPECT_EQ(map->region(), map->regionThatFits(screen_->region()));
}

}  // namespace
}  // namespace trip::test
