// The passenger-style in-progress screen: its views, the 30 s refresh, the bar's steps, the
// positions it follows, the markers and the call.
#include "platform/foundation/NotificationCenter.h"
#include "trip/VLOrderProgressViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/OrderStatusSwitchManager.h"
#include "app/model/Bill.h"
#include "app/model/Order.h"
#include "platform/location/Location.h"
#include "platform/location/LocationError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/WebView.h"
#include "tests/trip/TripFixture.h"
#include "trip/VLAppraiseViewController.h"
#include "trip/VLOrderPriceListViewController.h"

namespace trip::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using platform::map::Coordinate;

// Eleven decimals, so a form that rounds the fix differs from the expected text.
constexpr Coordinate kHere{31.23041234567, 121.47371234567};

// Order 57 in the status, with its start and a walker; the phone is a Value so the call cases can
// pass a text, a number or nothing.
Dictionary orderFields(int status, Value phone = "13800000000") {
  Dictionary walker{{"name", "王师傅"}};
  walker.set("phone", std::move(phone));
  return {{"id", 57},
          {"status", status},
          {"starting_latitude", 31.2304},
          {"starting_longitude", 121.4737},
          {"walker", walker}};
}

class ProgressScreenTest : public TripFixture {
 protected:
  // The driver of car type 7 resumes the order: the router opens the screen.
  void open(Dictionary fields) {
    defaults().setObject(7, "type");
    auto order = std::make_shared<Order>();
    order->initWithAttribute(fields);
    // With no view to start from, the router makes the screen the root of the navigation, read
    // back through rootScreen().
    OrderStatusSwitchManager::jumpToInprogressfromView(nullptr, order);
    screen_ = std::dynamic_pointer_cast<VLOrderProgressViewController>(rootScreen());
    ASSERT_NE(screen_, nullptr);
  }
  void open(int status) { open(orderFields(status)); }

  // The location manager reports a fix.
  void moveTo(Coordinate at) {
    // The fix arrives as a one-element list of locations under kLocationUpdatedInfoKey.
    platform::NotificationCenter::defaultCenter().post(
        kNotificationCurrentLocationUpdated, {},
        {{kLocationUpdatedInfoKey,
          List{Value(std::make_shared<platform::location::Location>(at))}}});
  }
  // A successful detail reply carrying the order's fields.
  void answerDetail(Dictionary fields) {
    answerJson("walker/order-detail", success(Dictionary{{"order", std::move(fields)}}));
  }
  std::string markerImage(const std::shared_ptr<platform::map::Annotation>& annotation) const {
    const auto view = screen_->mapView()->viewForAnnotation(annotation);
    // "" when the map has no view for the annotation or the view has no image.
    return view && view->image() ? view->image()->name() : "";
  }
  void tapDone() { screen_->buttomView()->btnDone()->tap(); }
  // A call shows as a tel: address loaded into a web view anywhere in the navigation controller's
  // view.
  std::vector<std::string> calls() const {
    std::vector<std::string> dialled;
    for (const auto& web :
         rootScreen()->navigationController()->view()->findViews<platform::ui::WebView>()) {
      for (const auto& address : web->loadedAddresses()) dialled.push_back(address);
    }
    return dialled;
  }

  std::shared_ptr<VLOrderProgressViewController> screen_;
};

// The bar sits at the bottom at its own height and the map fills the rest above it; with a root
// 568 high and a bar 80 high the bar starts at y 488 and the map is 488 high.
TEST_F(ProgressScreenTest, BuildsTheMapTheBarThePanelAndTheCallButton) {
  open(3);
  const auto root = screen_->view();
  const double width = root->bounds().width();
  const double height = root->bounds().height();
  const auto bar = screen_->buttomView();
  const double barHeight = bar->frame().height();

  EXPECT_EQ(screen_->title(), "订单完成中...");
  EXPECT_EQ(bar->frame(), platform::ui::Rect(0, height - barHeight, width, barHeight));
  EXPECT_EQ(screen_->mapView()->frame(), platform::ui::Rect(0, 0, width, height - barHeight));
  EXPECT_TRUE(screen_->mapView()->showsUserLocation());
  const auto panel = screen_->walkerInfoView()->frame();
  // The panel is centred across the width, 10 points from the top.
  EXPECT_EQ(panel.origin, (platform::ui::Point{(width - panel.width()) * 0.5, 10}));
  const auto call = std::dynamic_pointer_cast<platform::ui::Button>(
      screen_->navigationItem().rightBarButtonItem()->customView());
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->frame(), platform::ui::Rect(0, 0, 30, 30));
  EXPECT_EQ(call->imageForState(platform::ui::ControlState::Normal)->name(), "icon-driverphone");
  EXPECT_EQ(screen_->annotation()->title(), "用户出发地位置");
  // The marker waits at 0, 0 until a refresh answers.
  EXPECT_EQ(screen_->annotation()->coordinate(), (Coordinate{0, 0})) << "until the first refresh";
  EXPECT_EQ(locations_->onceRequests, 2) << "on load and on appearing";
  EXPECT_FALSE(navigation()->isNavigationBarHidden());
}

// The bar's title and the panel's driver name come from the order passed in, before any detail
// reply.
TEST_F(ProgressScreenTest, TheBarAndThePanelShowTheOrderBeforeTheFirstRefreshReply) {
  open(4);
  EXPECT_EQ(screen_->buttomView()->btnDone()->currentTitle(), "前往目的地");
  EXPECT_EQ(screen_->walkerInfoView()->lblDriverName()->text(), "王师傅");
}

// Requests go out at 0 s and 30 s; the push at 45 s stops the timer; the pop at 60 s asks at once
// and starts a new 30 s period, so the fourth request goes at 90 s.
TEST_F(ProgressScreenTest, RefreshesAtOnceAndEveryThirtySecondsOnlyWhileShown) {
  open(3);
  EXPECT_EQ(requestsTo("walker/order-detail"), 1U);
  loop_.runFor(30.0);
  EXPECT_EQ(requestsTo("walker/order-detail"), 2U);
  loop_.runFor(15.0);
  navigation()->pushViewController(platform::ui::ViewController::create(), false);
  EXPECT_EQ(screen_->countdownTime(), nullptr);
  loop_.runFor(15.0);
  EXPECT_EQ(requestsTo("walker/order-detail"), 2U) << "nothing while another screen covers it";
  navigation()->popViewControllerAnimated(false);
  EXPECT_EQ(requestsTo("walker/order-detail"), 3U) << "at once when it shows again";
  loop_.runFor(29.9);
  EXPECT_EQ(requestsTo("walker/order-detail"), 3U);
  loop_.runFor(0.1);
  EXPECT_EQ(requestsTo("walker/order-detail"), 4U) << "one timer, 90 s after the first request";
}

TEST_F(ProgressScreenTest, ARefreshOfThisOrderRedrawsAndMovesTheMarkersOn) {
  open(4);
  // While waiting, the passenger's and the driver's markers use their noUp images.
  screen_->mapView()->simulateUserLocationUpdate(kHere);
  EXPECT_EQ(markerImage(screen_->annotation()), "order_icon_user_noUp");
  EXPECT_EQ(markerImage(screen_->mapView()->userLocation()), "order_icon_driver_noUp");
  EXPECT_EQ(screen_->mapView()->userLocation()->title(), "司机当前位置");

  Dictionary driving = orderFields(5);
  driving.set("starting_latitude", 31.2311);
  // A detail of the same order in status 5 with a new starting latitude.
  answerDetail(driving);

  EXPECT_EQ(screen_->passengerEntity()->order->status, Value(5));
  EXPECT_EQ(screen_->buttomView()->btnDone()->currentTitle(), "已送达");
  // The marker moves to the refreshed start, whose coordinates pass through single precision.
  EXPECT_EQ(screen_->annotation()->coordinate(),
            (Coordinate{static_cast<double>(31.2311F), static_cast<double>(121.4737F)}));
  // In status 5 both markers drop the noUp images.
  EXPECT_EQ(markerImage(screen_->annotation()), "order_icon_user");
  EXPECT_EQ(markerImage(screen_->mapView()->userLocation()), "order_icon_driver");
}

TEST_F(ProgressScreenTest, ARefreshOfAnotherOrderChangesNothing) {
  open(3);
  Dictionary other = orderFields(5);
  other.set("id", 58);
  // A reply listing order 58 leaves the order, the button and the marker as they were.
  answerDetail(other);

  EXPECT_EQ(screen_->passengerEntity()->order->order_id(), Value(57));
  EXPECT_EQ(screen_->buttomView()->btnDone()->currentTitle(), "我已到达");
  EXPECT_EQ(screen_->annotation()->coordinate(), (Coordinate{0, 0}));
}

TEST_F(ProgressScreenTest, AFailedRefreshSaysSoAndTheTimerGoesOn) {
  open(3);
  // A refused refresh shows the network message, and the next request still goes 30 s later.
  answerJson("walker/order-detail", refusal(4003));
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->labelText(), "网络故障，请检查网络");
  loop_.runFor(30.0);
  EXPECT_EQ(requestsTo("walker/order-detail"), 2U);
}

// ---- The bar's steps

struct StepCase {
  // The order's status and the path its button sends.
  const char* name;
  int status;
  std::string path;  // "" when nothing is sent
};

class TripStepTest : public ProgressScreenTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TripStepTest, TheButtonReportsTheStepOfTheStatusWithThePrecisePosition) {
  // Statuses 2 and 3 send arrival, 4 the start, 5 the completion and 6 nothing, yet every status
  // shows the loading overlay.
  open(GetParam().status);
  moveTo(kHere);
  // Answers the address lookup started by the fix, so the step's form carries that address.
  locations_->answer(0, {"人民广场"});
  tapDone();

  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->labelText(), "正在加载中...");
  const std::vector<std::string> paths = {"walker/walker-arrived", "walker/walker-started",
                                          "walker/taxi-completed"};
  for (const std::string& path : paths) {
    EXPECT_EQ(requestsTo(path), path == GetParam().path ? 1U : 0U) << path;
  }
  if (!GetParam().path.empty()) {
    const Dictionary& form = sent(GetParam().path);
    EXPECT_EQ(form["walker_id"], Value("12"));
    EXPECT_EQ(form["token"], Value("t0k"));
    EXPECT_EQ(form["order_id"], Value("57"));
    EXPECT_EQ(form["latitude"], Value("31.23041234567"));
    EXPECT_EQ(form["longitude"], Value("121.47371234567"));
    EXPECT_EQ(form["location"], Value("人民广场"));
  }
  // Whether a request went out or not, the loading overlay lasts 1 s.
  loop_.runFor(1.0);
  EXPECT_EQ(overlay(), nullptr) << "the loading overlay goes after 1.0 s whatever the request";
}

INSTANTIATE_TEST_SUITE_P(Statuses, TripStepTest,
                         ::testing::Values(StepCase{"Accepted", 2, "walker/walker-arrived"},
                                           StepCase{"Started", 3, "walker/walker-arrived"},
                                           StepCase{"Waiting", 4, "walker/walker-started"},
                                           StepCase{"Driving", 5, "walker/taxi-completed"},
                                           StepCase{"Arrived", 6, ""}),
                         CaseName());

// Without a fix the position goes out as "0" and the address as empty text.
TEST_F(ProgressScreenTest, BeforeAnyFixTheStepGoesOutAtZeroZeroWithoutAddress) {
  open(3);
  tapDone();
  const Dictionary& form = sent("walker/walker-arrived");
  EXPECT_EQ(form["latitude"], Value("0"));
  EXPECT_EQ(form["location"], Value(""));
}

TEST_F(ProgressScreenTest, AnAcceptedStepRefreshesAtOnceAndAFailedOneSaysSo) {
  open(4);
  // An accepted start sends a refresh at once, a second detail request.
  tapDone();
  answerJson("walker/walker-started", Dictionary{{"success", 1}});
  EXPECT_EQ(requestsTo("walker/order-detail"), 2U);

  // The bar drops taps within 1.5 s of the last one, so the test waits that long before the second
  // tap.
  loop_.runFor(1.5);
  tapDone();
  answerJson("walker/walker-started", refusal(5000));
  // A refused start sends no refresh; once the loading overlay has gone after 1 s, the network
  // message shows.
  EXPECT_EQ(requestsTo("walker/order-detail"), 2U);
  loop_.runFor(1.0);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->labelText(), "网络故障，请检查网络");
}

TEST_F(ProgressScreenTest, TheCompletionShowsThePriceListOfTheBilledOrder) {
  open(5);
  // The second tap, 1.5 s later, gets past the bar's guard but sends nothing while the first
  // completion is out.
  tapDone();
  loop_.runFor(1.5);
  tapDone();
  EXPECT_EQ(requestsTo("walker/taxi-completed"), 1U) << "none while the first awaits its end";

  // A reply with a bill and the order pushes the price list of that order, its bill total 30.
  answerJson("walker/taxi-completed", success(Dictionary{{"bill", Dictionary{{"total", 30}}},
                                                         {"order", Dictionary{{"id", 57}}}}));

  auto prices =
      std::dynamic_pointer_cast<VLOrderPriceListViewController>(navigation()->topViewController());
  ASSERT_NE(prices, nullptr);
  ASSERT_NE(prices->order(), nullptr);
  const auto bill = prices->order()->bill.objectAs<Bill>();
  ASSERT_NE(bill, nullptr);
  EXPECT_EQ(bill->total, Value(30));
  // Under the price list the refresh timer stops.
  EXPECT_EQ(screen_->countdownTime(), nullptr) << "the refresh stops under the price list";
}

TEST_F(ProgressScreenTest, ACompletionWithoutBillOrOrderShowsNothingAndTheButtonWorksAgain) {
  open(5);
  tapDone();
  // A reply lacking the bill leaves the screen on top.
  answerJson("walker/taxi-completed", success(Dictionary{{"order", Dictionary{{"id", 57}}}}));
  EXPECT_EQ(navigation()->topViewController(), screen_);

  loop_.runFor(1.5);
  tapDone();
  // A failed completion also frees the button: the third tap sends a third request.
  failTransfer("walker/taxi-completed");
  loop_.runFor(1.5);
  tapDone();
  EXPECT_EQ(requestsTo("walker/taxi-completed"), 3U);
}

// ---- A finished order found by the refresh

enum class Completion { Lost, WithoutBill };
enum class Next { PriceList, Rating };

// How the completion ended, what the next refresh then lists, and which screen should follow.
struct FinishedCase {
  const char* name;
  Completion completion;  // how the completion's reply ended
  int status;             // what the next refresh finds
  bool billed;            // whether that order carries its bill
  Next next;
};

class FinishedOrderTest : public ProgressScreenTest,
                          public ::testing::WithParamInterface<FinishedCase> {};

// After a lost completion or one without a bill, the screen waits for the next refresh: status 6
// with a bill leads to the price list, 7 or 9 without a bill to the rating of order 57.
TEST_P(FinishedOrderTest, TheRefreshThatFindsTheOrderFinishedMovesTheDriverOn) {
  open(5);
  tapDone();
  if (GetParam().completion == Completion::Lost) {
    failTransfer("walker/taxi-completed");
  } else {
    answerJson("walker/taxi-completed", success(Dictionary{{"order", Dictionary{{"id", 57}}}}));
  }
  EXPECT_EQ(navigation()->topViewController(), screen_) << "nothing until the server tells";

  // At 30 s the next refresh goes out; answerDetail answers the latest detail request.
  loop_.runFor(30.0);
  Dictionary finished = orderFields(GetParam().status);
  if (GetParam().billed) finished.set("bill", Dictionary{{"total", 30}});
  answerDetail(finished);

  const auto top = navigation()->topViewController();
  if (GetParam().next == Next::PriceList) {
    const auto prices = std::dynamic_pointer_cast<VLOrderPriceListViewController>(top);
    ASSERT_NE(prices, nullptr);
    ASSERT_NE(prices->order(), nullptr);
    ASSERT_NE(prices->order()->bill.objectAs<Bill>(), nullptr);
    EXPECT_EQ(prices->order()->bill.objectAs<Bill>()->total, Value(30));
  } else {
    const auto rating = std::dynamic_pointer_cast<VLAppraiseViewController>(top);
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->orderID(), Value(57));
  }
  // Only the one next screen is pushed, and the refresh timer stops.
  EXPECT_EQ(navigation()->viewControllers().size(), 2U);
  EXPECT_EQ(screen_->countdownTime(), nullptr);
}

// Each completion ending is paired with the finished states the refresh may find.
INSTANTIATE_TEST_SUITE_P(
    Completions, FinishedOrderTest,
    ::testing::Values(
        FinishedCase{"LostThenAtDestination", Completion::Lost, 6, true, Next::PriceList},
        FinishedCase{"LostThenCompletedWithoutBill", Completion::Lost, 7, false, Next::Rating},
        FinishedCase{"LostThenPaidWithoutBill", Completion::Lost, 9, false, Next::Rating},
        FinishedCase{"BillMissingThenAtDestination", Completion::WithoutBill, 6, true,
                     Next::PriceList}),
    CaseName());

// The completion's reply and a refresh that finds the order finished both land: the first moves
// the driver on, the second does nothing.
class BothLandTest : public ProgressScreenTest, public ::testing::WithParamInterface<bool> {};

// In either order the first reply pushes the price list and the second pushes nothing, leaving two
// screens.
TEST_P(BothLandTest, OnlyTheFirstToLandMovesTheDriverOn) {
  const bool completionFirst = GetParam();
  open(5);
  tapDone();
  Dictionary finished = orderFields(6);
  finished.set("bill", Dictionary{{"total", 30}});
  const auto completion = [this] {
    answerJson("walker/taxi-completed", success(Dictionary{{"bill", Dictionary{{"total", 30}}},
                                                           {"order", Dictionary{{"id", 57}}}}));
  };
  if (completionFirst) completion();
  // The refresh answered is the one sent when the screen showed.
  answerDetail(finished);  // the refresh sent when the screen showed
  if (!completionFirst) completion();

  EXPECT_EQ(navigation()->viewControllers().size(), 2U);
  EXPECT_NE(
      std::dynamic_pointer_cast<VLOrderPriceListViewController>(navigation()->topViewController()),
      nullptr);
}

// Names the two orders in the test's name.
INSTANTIATE_TEST_SUITE_P(Orders, BothLandTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& order) {
                           return order.param ? "CompletionFirst" : "RefreshFirst";
                         });

// ---- Positions

TEST_F(ProgressScreenTest, AFixMovesTheMapAndTheViewModelAndItsAddressGoesWithTheNextStep) {
  open(3);
  moveTo(kHere);

  // The entity's coordinate is the global ::Coordinate, not the map's type.
  EXPECT_EQ(screen_->passengerEntity()->coordinate,
            (::Coordinate{kHere.latitude, kHere.longitude}));
  EXPECT_EQ(screen_->mapView()->region().center, kHere);
  // The fix centres the map with animation and starts one address lookup of that position.
  EXPECT_TRUE(screen_->mapView()->lastRegionChangeAnimated());
  ASSERT_EQ(locations_->geocodes.size(), 1U);
  EXPECT_EQ(locations_->geocodes[0].coordinate, kHere);

  locations_->answer(0, {"人民广场"});
  EXPECT_EQ(screen_->currentAddress(), "人民广场");
  moveTo({31.24, 121.48});
  // An empty result keeps the address, a failed lookup empties it.
  locations_->answer(1, {});
  EXPECT_EQ(screen_->currentAddress(), "人民广场") << "no result keeps the address";
  moveTo({31.25, 121.49});
  locations_->fail(2);
  EXPECT_EQ(screen_->currentAddress(), "") << "an error empties it";
}

// Three fixes start lookups 0, 1 and 2; only the answer for the newest, 2, is kept, though lookup
// 0 answers after it and lookup 1 fails after it.
TEST_F(ProgressScreenTest, OnlyTheAddressOfTheNewestPositionIsKept) {
  open(3);
  moveTo({31.21, 121.46});
  moveTo({31.22, 121.47});
  moveTo(kHere);
  locations_->answer(2, {"人民广场"});
  locations_->answer(0, {"打浦桥"});
  locations_->fail(1);
  EXPECT_EQ(screen_->currentAddress(), "人民广场") << "older answers that land last are dropped";

  // The step carries the newest fix and its address.
  tapDone();
  const Dictionary& form = sent("walker/walker-arrived");
  EXPECT_EQ(form["latitude"], Value("31.23041234567"));
  EXPECT_EQ(form["location"], Value("人民广场"));
}

TEST_F(ProgressScreenTest, AFailedFixChangesNothingAndTheObservationsEndWithTheScreen) {
  auto& center = platform::NotificationCenter::defaultCenter();
  const std::size_t failures = center.observerCount(kNotificationCurrentLocationFailed);
  const std::size_t updates = center.observerCount(kNotificationCurrentLocationUpdated);
  open(3);
  // The screen observes both location notifications once each while it lives.
  EXPECT_EQ(center.observerCount(kNotificationCurrentLocationFailed), failures + 1);
  EXPECT_EQ(center.observerCount(kNotificationCurrentLocationUpdated), updates + 1);
  moveTo(kHere);
  locations_->answer(0, {"人民广场"});
  const std::size_t requests = transport_->requests().size();

  // A failed fix leaves the position, the address and the map as they were, starts no lookup,
  // sends no request and shows no overlay.
  center.post(kNotificationCurrentLocationFailed, {},
              {{kLocationFailedInfoKey, std::make_shared<platform::location::LocationError>(
                                            platform::location::LocationErrorCode::Network)}});

  EXPECT_EQ(screen_->passengerEntity()->coordinate,
            (::Coordinate{kHere.latitude, kHere.longitude}));
  EXPECT_EQ(screen_->currentAddress(), "人民广场");
  EXPECT_EQ(screen_->mapView()->region().center, kHere);
  EXPECT_EQ(locations_->geocodes.size(), 1U);
  EXPECT_EQ(transport_->requests().size(), requests);
  EXPECT_EQ(overlay(), nullptr);

  const std::weak_ptr<VLOrderProgressViewController> gone = screen_;
  // A new root lets the navigation drop the screen, and resetting screen_ drops the test's last
  // reference.
  show(platform::ui::ViewController::create());
  screen_.reset();
  ASSERT_TRUE(gone.expired());
  // The observer counts are back to where they were before the screen opened.
  EXPECT_EQ(center.observerCount(kNotificationCurrentLocationFailed), failures);
  EXPECT_EQ(center.observerCount(kNotificationCurrentLocationUpdated), updates);
}

TEST_F(ProgressScreenTest, TheMapsOwnPositionCountsWhenItArrivesLast) {
  open(3);
  moveTo(kHere);
  // The map's own position, arriving after the notification's fix, replaces it and starts a second
  // address lookup; the step then sends "31.2".
  screen_->mapView()->simulateUserLocationUpdate({31.2, 121.4});
  EXPECT_EQ(screen_->passengerEntity()->coordinate, (::Coordinate{31.2, 121.4}));
  EXPECT_EQ(locations_->geocodes.size(), 2U);

  tapDone();
  EXPECT_EQ(sent("walker/walker-arrived")["latitude"], Value("31.2"));
}

TEST_F(ProgressScreenTest, ATapOnTheMapTellsThePanel) {
  open(3);
  const auto detail = screen_->walkerInfoView()->walkerView();
  // The photo button opens the walker detail; 0.35 s lets each change finish.
  screen_->walkerInfoView()->btnUserPhoto()->tap();
  loop_.runFor(0.35);
  ASSERT_FALSE(detail->isHidden());

  // A tap on the map closes the opened detail.
  screen_->mapView()->tap();
  loop_.runFor(0.35);
  EXPECT_TRUE(detail->isHidden());
}

// ---- The call

struct CallCase {
  const char* name;
  Value phone;
  std::vector<std::string> dialled;
};

class CallTest : public ProgressScreenTest, public ::testing::WithParamInterface<CallCase> {};

// The call button dials a tel: address of the phone's dialable characters; a phone with none, an
// empty phone and a missing one dial nothing.
TEST_P(CallTest, DialsTheDialableCharactersOfTheDriversPhone) {
  open(orderFields(3, GetParam().phone));
  screen_->navigationItem().rightBarButtonItem()->tap();
  EXPECT_EQ(calls(), GetParam().dialled);
}

// Numbers dial like their text, spaces and dashes are dropped, and +, * and # are kept.
INSTANTIATE_TEST_SUITE_P(
    Phones, CallTest,
    ::testing::Values(CallCase{"Text", "13800000000", {"tel:13800000000"}},
                      CallCase{"Number", 13800000000LL, {"tel:13800000000"}},
                      CallCase{"WithSeparators", "138-0000 0000", {"tel:13800000000"}},
                      CallCase{"Service", "+86*1#2", {"tel:+86*1#2"}},
                      CallCase{"NothingDialable", "无", {}}, CallCase{"Empty", "", {}},
                      CallCase{"Missing", Value(), {}}),
    CaseName());

}  // namespace
}  // namespace trip::test
