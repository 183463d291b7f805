/*
 * Tests the location reporter. With a session stored, each tick starts location updates and then
 * either posts the position to walker/report at once or, when an order is open, first asks
 * walker/order-detail and lets the reply decide whether to report and with which order id.
 * ReportTest moves time with the fixture's manual loop, answers requests by hand on a
 * FakeTransport, and reads the warning overlay from a root screen on a window. Announcements go to
 * a recording speech sink, which is checked for text, voice and volume; each order key is spoken
 * once per reporter.
 */
#include "app/location/BackGroundRuningUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/location/TXSoundPlayer.h"
#include "app/location/VLBaseLocationManager.h"
#include "app/location/VLSystemLocationManager.h"
#include "app/net/AFNHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/location/LocationSource.h"
#include "platform/net/FakeTransport.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/app/location/LocationTestSupport.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/RecordedSpeech.h"
#include "tests/support/Replies.h"

namespace {

using platform::Dictionary;
using platform::FakeTransport;
using platform::UserDefaults;
using platform::Value;
using platform::location::AuthorizationStatus;
using platform::location::LocationSource;
using platform::ui::ProgressHUD;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Paths are matched as suffixes of each request's address by requestsTo.
constexpr const char* kReport = "walker/report";
constexpr const char* kDetail = "walker/order-detail";

// A reporter on the manual clock with a logged-in driver's session, a fake server, locating
// allowed without a fix yet, a window for the warning overlay and a recording announcer.
class ReportTest : public support::MainLoopFixture {
 protected:
  // The transport is set before any reporter exists, since a reporter ticks as soon as it is made.
  // Always-on authorization lets a tick start locating.
  void SetUp() override {
    AFNHelper::setTransport(transport_);
    window_->setRootViewController(root_);
    LocationSource::shared().setAuthorization(AuthorizationStatus::AuthorizedAlways);
    // The city is known already, so fixes send nothing to the geocoder.
    VLBaseLocationManager::sharedInstance()->updateCurrentCity(ReGeocodeRecord{});
  }

  static UserDefaults& defaults() { return UserDefaults::standard(); }
  void logIn() {
    defaults().setObject(false, "islogin");  // presence is what counts
    defaults().setObject(42, "walker_id");
    defaults().setObject("tok-1", "kAccessTokenKey");
  }
  // A new reporter; its first tick has run with the session stored now.
  BackGroundRuningUtil& start() {
    // The previous reporter is released when a new one replaces it.
    reporter_ = BackGroundRuningUtil::create();
    return *reporter_;
  }
  // A reporter made before the login, so that its first tick is this one, with the open order.
  BackGroundRuningUtil& tickWithOpenOrder(Value openOrder) {
    // The first tick ran at creation before the login and sent nothing; the order is set before
    // the login so that it is already open when startReportingMyself runs the tick.
    BackGroundRuningUtil& reporter = start();
    reporter.setOrderId(std::move(openOrder));
    logIn();
    reporter.startReportingMyself();
    return reporter;
  }

  // Returns request indices in sending order, ready for fields() and transport_->reply().
  std::vector<std::size_t> requestsTo(const std::string& path) const {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < transport_->requests().size(); ++i) {
      if (transport_->requests()[i].url.ends_with(path)) found.push_back(i);
    }
    return found;
  }
  // Each form value is turned to text, so integer ids and float coordinates compare with the text
  // in reportFields.
  Fields fields(std::size_t index) const {
    Fields sent;
    for (const auto& [key, value] : transport_->requests().at(index).form) {
      sent.emplace_back(key, value.text());
    }
    return sent;
  }
  // The expected report form in field order; walker_id and token are the values logIn stores, and
  // orderId is empty when no order is sent.
  static Fields reportFields(const std::string& longitude, const std::string& latitude,
                             const std::string& orderId) {
    return {{"walker_id", "42"},
            {"token", "tok-1"},
            {"longitude", longitude},
            {"latitude", latitude},
            {"time", "0"},
            {"order_id", orderId},
            {"version", platform::Bundle::shortVersionString()}};
  }
  // A successful detail reply holding the order (none: a reply without one).
  static Value detailReply(Value order) {
    // With no order, the key is left out of the reply altogether, which differs from an order
    // stored as null.
    Dictionary data;
    if (!order.isAbsent()) data.set("order", std::move(order));
    return support::success(data);
  }
  // Null means no warning is showing on the root screen.
  std::shared_ptr<ProgressHUD> overlay() const { return ProgressHUD::HUDForView(root_->view()); }

  std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
  std::shared_ptr<platform::ui::Window> window_ = platform::ui::Window::create();
  std::shared_ptr<platform::ui::ViewController> root_ = platform::ui::ViewController::create();
  support::RecordedSpeech speech_;
  std::shared_ptr<BackGroundRuningUtil> reporter_;
};

// ---- Who gets reported

struct SessionCase {
  std::string name;
  bool islogin;
  bool walkerId;
  bool works;
};

class SessionTest : public ReportTest, public ::testing::WithParamInterface<SessionCase> {};

// Only islogin and walker_id together make a tick work. One interval covers the tick at creation
// and one timed tick, hence two reports; with either key missing there is no locating and no
// report.
TEST_P(SessionTest, ATickWorksOnlyWhenBothKeysAreStored) {
  const SessionCase& c = GetParam();
  defaults().setObject("tok-1", "kAccessTokenKey");
  if (c.islogin) defaults().setObject(false, "islogin");
  if (c.walkerId) defaults().setObject(42, "walker_id");

  start();
  loop_.runFor(BackGroundRuningUtil::kReportInterval);

  EXPECT_EQ(VLBaseLocationManager::sharedInstance()->locationManager().isUpdatingLocation(),
            c.works);
  EXPECT_EQ(requestsTo(kReport).size(), c.works ? 2u : 0u);
}

// The last row stores islogin as false and still works, since only its presence is checked.
INSTANTIATE_TEST_SUITE_P(Report, SessionTest,
                         ::testing::Values(SessionCase{"NothingStored", false, false, false},
                                           SessionCase{"LoggedOut", true, false, false},
                                           SessionCase{"WalkerIdAlone", false, true, false},
                                           SessionCase{"IsloginNoStillCounts", true, true, true}),
                         app::test::CaseName());

struct NoTokenCase {
  std::string name;
  Value openOrder;
};

class NoTokenTest : public ReportTest, public ::testing::WithParamInterface<NoTokenCase> {};

// The detail cannot be asked for without a token: that is no refusal, so no warning either.
TEST_P(NoTokenTest, TicksStartLocatingButSendAndShowNothing) {
  logIn();
  defaults().removeObjectForKey("kAccessTokenKey");
  BackGroundRuningUtil& reporter = start();
  reporter.setOrderId(GetParam().openOrder);
  loop_.runFor(BackGroundRuningUtil::kReportInterval);

  EXPECT_TRUE(VLBaseLocationManager::sharedInstance()->locationManager().isUpdatingLocation());
  EXPECT_TRUE(transport_->requests().empty());
  EXPECT_EQ(overlay(), nullptr);
  // The open order is left as it was: with no token, nothing can clear it.
  EXPECT_EQ(reporter.orderId(), GetParam().openOrder);
}

INSTANTIATE_TEST_SUITE_P(Report, NoTokenTest,
                         ::testing::Values(NoTokenCase{"NoOpenOrder", Value()},
                                           NoTokenCase{"OpenOrder", Value(120)}),
                         app::test::CaseName());

// ---- The form and the timing

TEST_F(ReportTest, ReportsAtCreationWithZeroesBeforeTheFirstFixAndThenEvery15Seconds) {
  // The report at creation carries zero coordinates before any fix and an empty order id.
  logIn();
  start();

  ASSERT_EQ(requestsTo(kReport).size(), 1u);
  EXPECT_EQ(transport_->requests()[0].method, "POST");
  EXPECT_EQ(fields(0), reportFields("0", "0", ""));

  // Nothing more is sent 0.1 seconds before the interval; the next report is sent when it ends.
  loop_.runFor(BackGroundRuningUtil::kReportInterval - 0.1);
  EXPECT_EQ(requestsTo(kReport).size(), 1u);
  loop_.runFor(0.1);
  EXPECT_EQ(requestsTo(kReport).size(), 2u);
}

// The fix goes through VLSystemLocationManager's conversion. reportPosition keeps the converted
// double, while the form sends each coordinate as single-precision text, longitude before
// latitude.
TEST_F(ReportTest, ReportsTheConvertedFixInSinglePrecision) {
  logIn();
  LocationSource::shared().setPosition(31.2304123456, 121.4737123456);
  const auto expected = VLSystemLocationManager::convertedLocation(
                            platform::location::Location({31.2304123456, 121.4737123456}))
                            .coordinate();

  const BackGroundRuningUtil& reporter = start();

  EXPECT_EQ(reporter.reportPosition(), (Coordinate{expected.latitude, expected.longitude}));
  EXPECT_EQ(fields(requestsTo(kReport).back()),
            reportFields(platform::formatFloat(static_cast<float>(expected.longitude)),
                         platform::formatFloat(static_cast<float>(expected.latitude)), ""));
  // Single precision really is shorter than the double's text here.
  EXPECT_NE(platform::formatFloat(static_cast<float>(expected.latitude)),
            platform::formatDouble(expected.latitude));
}

// Stopping twice is the same as stopping once: ten intervals bring no report beyond the one at
// creation. Resuming twice sends one report at once, and the 15-second schedule starts again from
// the resume.
TEST_F(ReportTest, PausedReportsResumeAtOnceAndEvery15SecondsAfter) {
  logIn();
  BackGroundRuningUtil& reporter = start();
  reporter.stopReporting();
  reporter.stopReporting();
  loop_.runFor(10 * BackGroundRuningUtil::kReportInterval);
  EXPECT_EQ(requestsTo(kReport).size(), 1u);

  reporter.resumeReporting();
  reporter.resumeReporting();
  loop_.runUntilIdle();
  EXPECT_EQ(requestsTo(kReport).size(), 2u);
  loop_.runFor(BackGroundRuningUtil::kReportInterval - 0.1);
  EXPECT_EQ(requestsTo(kReport).size(), 2u);
  loop_.runFor(0.1);
  EXPECT_EQ(requestsTo(kReport).size(), 3u);
}

// In tracking mode, as while the user drags, the timer still fires, so one interval still gives a
// second report.
TEST_F(ReportTest, TicksGoOnWhileTheUserDrags) {
  logIn();
  start();
  loop_.setCurrentMode(platform::RunLoopMode::Tracking);
  loop_.runFor(BackGroundRuningUtil::kReportInterval);
  EXPECT_EQ(requestsTo(kReport).size(), 2u);
}

// sharedManager makes the reporter once, and making it sends the first report; after
// resetSharedManager the next call makes a new one.
TEST_F(ReportTest, TheSharedReporterIsMadeOnceAndReportsFromThen) {
  logIn();
  const auto reporter = BackGroundRuningUtil::sharedManager();
  EXPECT_EQ(BackGroundRuningUtil::sharedManager(), reporter);
  EXPECT_EQ(requestsTo(kReport).size(), 1u);
  BackGroundRuningUtil::resetSharedManager();
  EXPECT_NE(BackGroundRuningUtil::sharedManager(), reporter);
}

// ---- The open order

struct NoOpenOrderCase {
  std::string name;
  Value orderId;
};

class NoOpenOrderTest : public ReportTest, public ::testing::WithParamInterface<NoOpenOrderCase> {};

// Zero, negative and null ids all count as no open order: no detail is asked for, and the report
// goes out at once with an empty order id.
TEST_P(NoOpenOrderTest, ReportsAtOnceWithAnEmptyOrderId) {
  tickWithOpenOrder(GetParam().orderId);

  EXPECT_TRUE(requestsTo(kDetail).empty());
  ASSERT_EQ(requestsTo(kReport).size(), 1u);
  EXPECT_EQ(fields(0), reportFields("0", "0", ""));
}

INSTANTIATE_TEST_SUITE_P(Report, NoOpenOrderTest,
                         ::testing::Values(NoOpenOrderCase{"Zero", Value(0)},
                                           NoOpenOrderCase{"Negative", Value(-3)},
                                           NoOpenOrderCase{"Null", Value(Value::null)}),
                         app::test::CaseName());

struct DetailCase {
  std::string name;
  Value order;  // what the detail reply holds under "order"
  bool reports;
  std::string sentOrderId;
  Value openOrderAfter;
};

class OpenOrderTest : public ReportTest, public ::testing::WithParamInterface<DetailCase> {};

// The detail is asked for with the id as text, and nothing is reported until it is answered; the
// reply then decides the report's order id and whether the order stays open.
TEST_P(OpenOrderTest, TheDetailDecidesTheReportAndTheOpenOrder) {
  const DetailCase& c = GetParam();
  BackGroundRuningUtil& reporter = tickWithOpenOrder(Value(120));

  ASSERT_EQ(requestsTo(kDetail).size(), 1u);
  EXPECT_EQ(transport_->requests()[0].form["order_id"], Value("120"));
  EXPECT_TRUE(requestsTo(kReport).empty());
  transport_->reply(0, detailReply(c.order));
  loop_.runUntilIdle();

  const auto reports = requestsTo(kReport);
  ASSERT_EQ(reports.size(), c.reports ? 1u : 0u);
  if (c.reports) {
    EXPECT_EQ(fields(reports[0]), reportFields("0", "0", c.sentOrderId));
  }
  EXPECT_EQ(reporter.orderId(), c.openOrderAfter);
}

// Status 4 and status 5, even as the text "5", keep order 120 open and report it. Status 6 and the
// row keyed id with status 3 clear it and report an empty id. A reply for order 121, or one
// without an order, sends nothing and keeps 120 open.
INSTANTIATE_TEST_SUITE_P(
    Report, OpenOrderTest,
    ::testing::Values(
        DetailCase{"ArrivedStaysOpen", Dictionary{{"order_id", 120}, {"status", 4}}, true, "120",
                   Value(120)},
        DetailCase{"UnderwayStaysOpen", Dictionary{{"order_id", 120}, {"status", "5"}}, true, "120",
                   Value(120)},
        DetailCase{"FinishedIsCleared", Dictionary{{"order_id", 120}, {"status", 6}}, true, "",
                   Value()},
        DetailCase{"AcceptedIsCleared", Dictionary{{"id", 120}, {"status", 3}}, true, "", Value()},
        DetailCase{"AnotherOrderSendsNothing", Dictionary{{"order_id", 121}, {"status", 4}}, false,
                   "", Value(120)},
        DetailCase{"NoOrderSendsNothing", Value(), false, "", Value(120)}),
    app::test::CaseName());

// A reply with success 0 is a refusal: the network warning is shown, nothing is reported and the
// order stays open. The overlay is gone after kNetworkFailureSeconds plus the overlay's animation
// time.
TEST_F(ReportTest, ARefusedDetailShowsTheNetworkWarningForTwoSeconds) {
  const BackGroundRuningUtil& reporter = tickWithOpenOrder(Value(120));
  transport_->reply(0, Dictionary{{"success", 0}, {"error_code", 4003}});
  loop_.runUntilIdle();

  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->labelText(), "网络故障，请检查网络");
  EXPECT_TRUE(requestsTo(kReport).empty());
  EXPECT_EQ(reporter.orderId(), Value(120));
  loop_.runFor(BackGroundRuningUtil::kNetworkFailureSeconds + ProgressHUD::kAnimationDuration);
  EXPECT_EQ(overlay(), nullptr);
}

// A transport failure, unlike a refusal, shows no warning; it also sends no report and keeps the
// order.
TEST_F(ReportTest, AFailedDetailChangesNothing) {
  const BackGroundRuningUtil& reporter = tickWithOpenOrder(Value(120));
  transport_->fail(0, platform::TransportError{});
  loop_.runUntilIdle();

  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(requestsTo(kReport).empty());
  EXPECT_EQ(reporter.orderId(), Value(120));
}

// The second tick asks for its own detail while the first is still unanswered, and each of the two
// replies brings its own report.
TEST_F(ReportTest, ATickWaitingForItsDetailDoesNotHoldBackTheNext) {
  tickWithOpenOrder(Value(120));
  loop_.runFor(BackGroundRuningUtil::kReportInterval);
  ASSERT_EQ(requestsTo(kDetail).size(), 2u);

  for (const std::size_t index : requestsTo(kDetail)) {
    transport_->reply(index, detailReply(Dictionary{{"order_id", 120}, {"status", 5}}));
  }
  loop_.runUntilIdle();
  EXPECT_EQ(requestsTo(kReport).size(), 2u);
}

// ---- The announcer

std::shared_ptr<Order> orderWith(const Dictionary& fields) {
  auto order = std::make_shared<Order>();
  order->initWithAttribute(fields);
  return order;
}

// total_cost is given as text and other_fee as an integer, and both are still spoken with two
// decimals: 5 gives 5.00, 86.5 gives 86.50 and 12.3 gives 12.30.
const Dictionary kOrder{{"starting_address", "人民路1号"},
                        {"destination_address", "南京路2号"},
                        {"other_fee", 5},
                        {"total_cost", "86.5"},
                        {"estimate_distance", 12.3}};
const std::string kSpoken =
    "出发地,人民路1号,目的地,南京路2号,小费5.00,总金额,86.50元,距离,12.30公里";

// A second order under key 120 is not spoken even with other fields; key 121 is spoken even with
// no fields, so there are two utterances. The first uses the zh-CN voice at TXSoundPlayer's
// default volume.
TEST_F(ReportTest, EachKeyIsSpokenOnceForTheLifeOfTheReporter) {
  BackGroundRuningUtil& reporter = start();
  reporter.addOrderToHasReadedOrderDictionaryWithKey("120", orderWith(kOrder));
  reporter.addOrderToHasReadedOrderDictionaryWithKey("120", orderWith({}));
  reporter.addOrderToHasReadedOrderDictionaryWithKey("121", orderWith({}));

  const auto& spoken = speech_.utterances();
  ASSERT_EQ(spoken.size(), 2u);
  EXPECT_EQ(spoken[0].speechString, kSpoken);
  ASSERT_NE(spoken[0].voice, nullptr);
  EXPECT_EQ(spoken[0].voice->language(), "zh-CN");
  EXPECT_FLOAT_EQ(spoken[0].volume, TXSoundPlayer::kDefaultVolume);

  // A new process remembers nothing.
  start().addOrderToHasReadedOrderDictionaryWithKey("120", orderWith(kOrder));
  EXPECT_EQ(speech_.utterances().size(), 3u);
}

TEST_F(ReportTest, MissingFieldsAreSpokenAsEmptyTextAndZeroes) {
  EXPECT_EQ(BackGroundRuningUtil::announcementText(*orderWith({})),
            "出发地,,目的地,,小费0.00,总金额,0.00元,距离,0.00公里");
  EXPECT_EQ(BackGroundRuningUtil::announcementText(
                *orderWith({{"starting_address", Value::null}, {"other_fee", "2.5元"}})),
            "出发地,,目的地,,小费2.50,总金额,0.00元,距离,0.00公里");
}

}  // namespace
