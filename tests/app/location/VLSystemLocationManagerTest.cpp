/*
 * Tests VLSystemLocationManager across several areas: how it configures the platform manager, and
 * how each WGS-84 fix is converted to GCJ-02 before it is posted. It also covers one-shot versus
 * continuous updates, posted failures and the services-off alert, the city lookup made for early
 * fixes, and reverse and forward geocoding over a fake transport. transport_, source_, loop_,
 * allow() and alerts() come from the base LocationManagerFixture. Fixes arrive either straight
 * through the delegate callback in update() or by moving source_ and running loop_ until idle.
 * Fake transport requests are answered by index, in the order they were sent.
 */
#include "app/location/VLSystemLocationManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/app/location/LocationTestSupport.h"

namespace app::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using platform::map::Coordinate;

// The reference GCJ-02 values are given to nine decimals, so a tolerance of 1e-6 degrees is well
// inside their precision.
constexpr double kDegreesTolerance = 1e-6;
// Every failed lookup uses this connection-kind error. Forward geocoding reports it to its closure
// as LocationErrorCode::Network.
const platform::TransportError kOffline{.kind = platform::TransportError::Kind::Connection,
                                        .message = "offline"};

// A named point with its coordinate as the platform reports it and as it must be posted after
// conversion.
struct ReferencePoint {
  std::string name;
  Coordinate wgs84;
  Coordinate gcj02;
};

// Reference values of the published formula; outside the box nothing moves.
const ReferencePoint kBeijing{"Beijing", {39.9042, 116.4074}, {39.905603343, 116.413642254}};
// Worked shift for Shanghai: latitude 31.2304 becomes 31.228457738 (minus 0.001942262), and
// longitude 121.4737 becomes 121.478223059 (plus 0.004523059).
const ReferencePoint kShanghai{"Shanghai", {31.2304, 121.4737}, {31.228457738, 121.478223059}};
const ReferencePoint kParis{"Paris", {48.8566, 2.3522}, {48.8566, 2.3522}};
// This point lies just outside the box, so its expected coordinate equals its input.
const ReferencePoint kJustWestOfTheBox{"JustWestOfTheBox", {30.0, 72.0039}, {30.0, 72.0039}};

// Builds a fix with altitude 12, horizontal accuracy 5, vertical accuracy 99, course 90 and speed
// 3.5. Its timestamp is 1,700,000,000 plus the given seconds. These distinct values let each
// posted field be checked on its own.
Location fixAt(Coordinate at, double seconds = 0) {
  return Location(at, 12.0, 5.0, 99.0, 90.0, 3.5, 1'700'000'000.0 + seconds);
}

void expectNear(Coordinate actual, Coordinate expected) {
  EXPECT_NEAR(actual.latitude, expected.latitude, kDegreesTolerance);
  EXPECT_NEAR(actual.longitude, expected.longitude, kDegreesTolerance);
}

// Shapes a reply body the way the geocoder reads it: a dictionary whose "placemarks" member is the
// list of places.
Value placemarksReply(List placemarks) {
  return Dictionary{{"placemarks", std::move(placemarks)}};
}

// locality and administrativeArea are both "上海市", so the city read back from a found placemark is
// that text whichever field it comes from.
Value placemark(const std::string& name, double latitude, double longitude) {
  return Dictionary{{"name", name},
                    {"locality", "上海市"},
                    {"administrativeArea", "上海市"},
                    {"latitude", latitude},
                    {"longitude", longitude}};
}

class SystemLocationManagerTest : public LocationManagerFixture {
 protected:
  // Calls the delegate method directly, bypassing source_ and loop_. The tests that use it check
  // the posted lists right afterwards without running the loop.
  void update(const std::vector<Location>& fixes) {
    manager_->didUpdateLocations(manager_->locationManager(), fixes);
  }

  // transport_ belongs to the base fixture, so it already exists when this initializer runs. Every
  // lookup and geocode in these tests goes through it.
  std::shared_ptr<VLSystemLocationManager> manager_ = VLSystemLocationManager::create(transport_);
  // Collects the update lists and failures posted during a test; the assertions read its updates
  // and failures members.
  LocationNotifications posted_;
};

TEST_F(SystemLocationManagerTest, IsConfiguredForDrivingInTheBackground) {
  const auto& platformManager = manager_->locationManager();
  EXPECT_EQ(platformManager.desiredAccuracy(),
            platform::location::LocationAccuracy::BestForNavigation);
  EXPECT_EQ(platformManager.distanceFilter(), 200.0);
  EXPECT_TRUE(platformManager.allowsBackgroundLocationUpdates());
  EXPECT_FALSE(platformManager.pausesLocationUpdatesAutomatically());
  // The delegate is held weakly. lock() must yield the very manager under test, not a copy.
  EXPECT_EQ(platformManager.delegate().lock(), manager_);
}

// ---- Conversion of every fix

class ConversionTest : public SystemLocationManagerTest,
                       public ::testing::WithParamInterface<ReferencePoint> {};

// Runs for each reference point. Only the coordinate is converted and vertical accuracy is
// replaced by the horizontal one, while altitude, course, speed and timestamp pass through
// unchanged.
TEST_P(ConversionTest, APostedFixIsInGcj02WithItsOtherValuesKept) {
  update({fixAt(GetParam().wgs84)});

  ASSERT_EQ(posted_.updates.size(), 1u);
  ASSERT_EQ(posted_.updates[0].size(), 1u);
  const Location& shown = posted_.updates[0][0];
  expectNear(shown.coordinate(), GetParam().gcj02);
  EXPECT_EQ(shown.altitude(), 12.0);
  EXPECT_EQ(shown.horizontalAccuracy(), 5.0);
  EXPECT_EQ(shown.verticalAccuracy(), 5.0);  // the horizontal one, not the fix's 99
  EXPECT_EQ(shown.course(), 90.0);
  EXPECT_EQ(shown.speed(), 3.5);
  EXPECT_EQ(shown.timestamp(), 1'700'000'000.0);
}

INSTANTIATE_TEST_SUITE_P(InAndOutsideTheBox, ConversionTest,
                         ::testing::Values(kBeijing, kShanghai, kParis, kJustWestOfTheBox),
                         CaseName());

// One delegate call with three fixes posts a single list in the same order. Paris, outside the
// box, sits unchanged between two converted points, and the last fix keeps its own timestamp.
TEST_F(SystemLocationManagerTest, AnUpdateWithThreeFixesPostsOneListOfThreeInOrder) {
  update({fixAt(kBeijing.wgs84, 1), fixAt(kParis.wgs84, 2), fixAt(kShanghai.wgs84, 3)});

  ASSERT_EQ(posted_.updates.size(), 1u);
  const std::vector<Location>& shown = posted_.updates[0];
  ASSERT_EQ(shown.size(), 3u);
  expectNear(shown[0].coordinate(), kBeijing.gcj02);
  expectNear(shown[1].coordinate(), kParis.gcj02);
  expectNear(shown[2].coordinate(), kShanghai.gcj02);
  EXPECT_EQ(shown[2].timestamp(), 1'700'000'003.0);
}

// currentLocation is read from the source's latest fix each time it is called. It goes through the
// same conversion and vertical-accuracy rule as posted fixes.
TEST_F(SystemLocationManagerTest, CurrentLocationIsThePlatformsLastFixConverted) {
  allow();
  expectNear(manager_->currentLocation()->coordinate(), {0, 0});  // no fix yet

  source_.setLocation(fixAt(kBeijing.wgs84));

  const auto current = manager_->currentLocation();
  ASSERT_TRUE(current.has_value());
  expectNear(current->coordinate(), kBeijing.gcj02);
  EXPECT_EQ(current->verticalAccuracy(), 5.0);
}

// ---- Updates from the platform

TEST_F(SystemLocationManagerTest, TheOneShotRequestStopsEvenContinuousUpdatesAtTheNextFix) {
  // Continuous updates are started and a one-shot is requested on top. The first fix both ends the
  // one-shot and stops platform updates, so the Beijing position afterwards posts nothing more.
  allow();
  manager_->startUpdatingLocation();
  manager_->requestOnceLocation();
  EXPECT_TRUE(manager_->onceLocation());

  source_.setPosition(kShanghai.wgs84.latitude, kShanghai.wgs84.longitude);
  loop_.runUntilIdle();

  EXPECT_EQ(posted_.updates.size(), 1u);
  EXPECT_FALSE(manager_->onceLocation());
  EXPECT_FALSE(manager_->locationManager().isUpdatingLocation());

  source_.setPosition(kBeijing.wgs84.latitude, kBeijing.wgs84.longitude);
  loop_.runUntilIdle();
  EXPECT_EQ(posted_.updates.size(), 1u);
}

// The order of steps matters here. The first start posts the Shanghai fix, and the second start
// posts nothing new. The one-shot requested after it must therefore wait for the Beijing position
// to arrive, and only that second posted update clears onceLocation.
TEST_F(SystemLocationManagerTest, AOneShotWhileUpdatingWaitsForAFreshFix) {
  allow();
  source_.setPosition(kShanghai.wgs84.latitude, kShanghai.wgs84.longitude);
  manager_->startUpdatingLocation();
  loop_.runUntilIdle();
  manager_->startUpdatingLocation();  // the next report tick: the fix is not posted again
  manager_->requestOnceLocation();
  loop_.runUntilIdle();
  EXPECT_EQ(posted_.updates.size(), 1u);
  EXPECT_TRUE(manager_->onceLocation()) << "not ended by the fix it already had";

  source_.setPosition(kBeijing.wgs84.latitude, kBeijing.wgs84.longitude);
  loop_.runUntilIdle();
  EXPECT_EQ(posted_.updates.size(), 2u);
  EXPECT_FALSE(manager_->onceLocation());
}

// With a known position the one-shot posts it. A second one-shot with services switched off shows
// no alert, unlike startUpdatingLocation in the next test.
TEST_F(SystemLocationManagerTest, TheOneShotRequestTakesTheLastKnownFixAndShowsNoAlert) {
  allow();
  source_.setPosition(kShanghai.wgs84.latitude, kShanghai.wgs84.longitude);
  manager_->requestOnceLocation();
  loop_.runUntilIdle();
  EXPECT_EQ(posted_.updates.size(), 1u);

  source_.setServicesEnabled(false);
  manager_->requestOnceLocation();
  loop_.runUntilIdle();
  EXPECT_TRUE(alerts().empty());
}

// With services off, starting shows exactly one alert with this title, still turns on platform
// updates, and posts one Denied failure.
TEST_F(SystemLocationManagerTest, WithLocatingOffStartShowsTheAlertAndStartsAnyway) {
  source_.setServicesEnabled(false);
  manager_->startUpdatingLocation();
  loop_.runUntilIdle();

  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0]->title(), "定位服务未启用");
  EXPECT_TRUE(manager_->locationManager().isUpdatingLocation());
  ASSERT_EQ(posted_.failures.size(), 1u);
  EXPECT_EQ(posted_.failures[0].code(), LocationErrorCode::Denied);
}

// A failure is only forwarded. Updates keep running and onceLocation stays set, so a later fix can
// still end the one-shot.
TEST_F(SystemLocationManagerTest, AFailureIsPostedAndNeitherStopsUpdatesNorEndsAOneShot) {
  allow();
  manager_->requestOnceLocation();
  const LocationError lost(LocationErrorCode::LocationUnknown, "no signal");
  source_.fail(lost);
  loop_.runUntilIdle();

  ASSERT_EQ(posted_.failures.size(), 1u);
  EXPECT_EQ(posted_.failures[0], lost);
  EXPECT_TRUE(manager_->locationManager().isUpdatingLocation());
  EXPECT_TRUE(manager_->onceLocation());
}

// ---- The city of an early fix

enum class Answer { TransportError, NoPlace, Found };

// found says whether the answer should set currentCity and currentUpdated, and so stop the lookups
// at later fixes.
struct CityLookupCase {
  std::string name;
  Answer answer;
  bool found;
};

class CityLookupTest : public SystemLocationManagerTest,
                       public ::testing::WithParamInterface<CityLookupCase> {};

// Two fixes in one update send a single request, built from the first fix only.
TEST_P(CityLookupTest, RetriesAtTheNextFixUntilALookupFindsTheCity) {
  update({fixAt(kShanghai.wgs84), fixAt(kBeijing.wgs84)});
  ASSERT_EQ(transport_->requests().size(), 1u);
  // Asked with the first fix as the platform gave it, not converted.
  EXPECT_EQ(transport_->requests()[0].form["lat"].doubleValue(), kShanghai.wgs84.latitude);
  EXPECT_EQ(transport_->requests()[0].form["lon"].doubleValue(), kShanghai.wgs84.longitude);

  switch (GetParam().answer) {
    case Answer::TransportError:
      transport_->fail(0, kOffline);
      break;
    case Answer::NoPlace:
      transport_->reply(0, placemarksReply({}));
      break;
    case Answer::Found:
      transport_->reply(0, placemarksReply({placemark("人民广场", 31.23, 121.47)}));
      break;
  }
  loop_.runUntilIdle();
  // After a transport error or an empty placemark list, both currentUpdated and currentCity stay
  // unset. Only a found placemark sets them.
  EXPECT_EQ(manager_->currentUpdated(), GetParam().found);
  EXPECT_EQ(manager_->currentCity().has_value(), GetParam().found);

  update({fixAt(kBeijing.wgs84)});
  // Until a lookup succeeds, the next fix sends another request (index 1). After success no
  // further request goes out. Either way, two updates have been posted by now.
  EXPECT_EQ(transport_->requests().size(), GetParam().found ? 1u : 2u);
  EXPECT_EQ(posted_.updates.size(), 2u);  // lookups never hold up the notifications
}

INSTANTIATE_TEST_SUITE_P(Answers, CityLookupTest,
                         ::testing::Values(CityLookupCase{"TransportError", Answer::TransportError,
                                                          false},
                                           CityLookupCase{"NoPlace", Answer::NoPlace, false},
                                           CityLookupCase{"Found", Answer::Found, true}),
                         CaseName());

// Of two placemarks in the reply, only the first becomes currentCity; the second is ignored.
TEST_F(SystemLocationManagerTest, TheFoundCityIsTheFirstPlacemarksRecord) {
  update({fixAt(kShanghai.wgs84)});
  transport_->reply(
      0, placemarksReply({placemark("人民广场", 31.23, 121.47), placemark("外滩", 31.24, 121.49)}));
  loop_.runUntilIdle();

  ASSERT_TRUE(manager_->currentCity().has_value());
  EXPECT_EQ(manager_->currentCity()->formattedAddress, "人民广场");
  EXPECT_EQ(manager_->currentCity()->addressComponent->city, "上海市");
}

// ---- Geocoding

TEST_F(SystemLocationManagerTest, ReverseGeocodingGivesOneResultPerPlacemarkInOrder) {
  // One result per placemark, in reply order, delivered in a single closure call with no error.
  // The form carries the coordinate exactly as given, 31.2304, with no conversion applied.
  GeocodeOutcome outcome;
  manager_->reGeocodeWithCoordinate({31.2304, 121.4737}, recordInto(outcome));
  transport_->reply(
      0, placemarksReply({placemark("人民广场", 31.23, 121.47), placemark("外滩", 31.24, 121.49)}));
  loop_.runUntilIdle();

  ASSERT_EQ(outcome.calls, 1);
  EXPECT_EQ(outcome.error, std::nullopt);
  ASSERT_EQ(outcome.results.size(), 2u);
  EXPECT_EQ(outcome.results[0]->reGeocode->formattedAddress, "人民广场");
  EXPECT_EQ(outcome.results[1]->reGeocode->formattedAddress, "外滩");
  EXPECT_EQ(transport_->requests()[0].form["lat"].doubleValue(), 31.2304);
}

TEST_F(SystemLocationManagerTest, AReverseGeocodingErrorNeverReachesTheClosure) {
  // When the transport fails, the closure is never called, so calls stays 0. This differs from
  // forward geocoding, which always answers.
  GeocodeOutcome outcome;
  manager_->reGeocodeWithCoordinate({31.2304, 121.4737}, recordInto(outcome));
  transport_->fail(0, kOffline);
  loop_.runUntilIdle();

  EXPECT_EQ(outcome.calls, 0);
}

TEST_F(SystemLocationManagerTest, ForwardGeocodingAlwaysAnswersWithTheGeocodersError) {
  // The address goes out as the form member "q". On success, the geocode location of the single
  // result is the placemark's latitude and longitude.
  GeocodeOutcome found;
  manager_->coordinateWithAddress("南京东路100号", "上海", recordInto(found));
  EXPECT_EQ(transport_->requests()[0].form["q"], Value("南京东路100号"));
  transport_->reply(0, placemarksReply({placemark("南京东路100号", 31.23, 121.47)}));
  loop_.runUntilIdle();
  ASSERT_EQ(found.calls, 1);
  ASSERT_EQ(found.results.size(), 1u);
  EXPECT_EQ(found.results[0]->geocode->location, (GeoPoint{31.23, 121.47}));
  EXPECT_EQ(found.error, std::nullopt);

  GeocodeOutcome failed;
  manager_->coordinateWithAddress("nowhere", "", recordInto(failed));
  // The second request has index 1 because the first request above took index 0. Its failure
  // reaches the closure once, with no results and a Network error.
  transport_->fail(1, kOffline);
  loop_.runUntilIdle();
  ASSERT_EQ(failed.calls, 1);
  EXPECT_TRUE(failed.results.empty());
  ASSERT_TRUE(failed.error.has_value());
  EXPECT_EQ(failed.error->code(), LocationErrorCode::Network);
}

}  // namespace
}  // namespace app::test
