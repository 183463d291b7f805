/*
 * Tests the map-service location manager against the fake location and search clients. It checks
 * how creation configures both clients, what the manager keeps and posts for each fix, one-shot
 * requests, and the alert when locating is off. It also checks that each search answer or failure
 * reaches the closure of its own request. SetUp writes settings with a service key and allows
 * locating. makeManager() must come after any per-test setting the manager reads when created,
 * such as the preferred languages. posted_ collects notifications from the fixture's construction
 * on.
 */
#include "app/location/VLAMapLocationManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/location/FakeAMapClients.h"
#include "tests/app/location/LocationTestSupport.h"

namespace app::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The key is only compared: the same string from the settings must reach both clients.
constexpr const char* kServiceKey = "0123456789abcdef0123456789abcdef";
// Two fixes apart in place and time, used to tell how the first fix is handled from how a later
// one is.
const Location kFix({31.2286, 121.4782}, 4.0, 10.0, 10.0, 45.0, 2.0, 1'700'000'000.0);
const Location kLaterFix({31.2400, 121.4900}, 4.0, 10.0, 10.0, 45.0, 2.0, 1'700'000'010.0);

class AMapLocationManagerTest : public LocationManagerFixture {
 protected:
  // useSettings replaces the file written by the base SetUp so that it also holds AMapServiceKey.
  // allow() grants always-authorization, so no alert appears unless a test turns services off.
  void SetUp() override {
    LocationManagerFixture::SetUp();
    useSettings(std::string("<key>AMapServiceKey</key><string>") + kServiceKey + "</string>");
    allow();
  }

  // The manager registers itself as delegate of both fakes, and the fakes hold it weakly, so
  // manager_ must stay alive for deliveries and answers to arrive.
  void makeManager() { manager_ = VLAMapLocationManager::create(location_client_, search_client_); }

  std::shared_ptr<FakeAMapLocationClient> location_client_ =
      std::make_shared<FakeAMapLocationClient>();
  std::shared_ptr<FakeAMapSearchClient> search_client_ = std::make_shared<FakeAMapSearchClient>();
  std::shared_ptr<VLAMapLocationManager> manager_;
  LocationNotifications posted_;
};

// ---- Configuration

struct LanguageCase {
  std::string name;
  std::vector<std::string> languages;
  SearchLanguage expected;
};

class SearchLanguageTest : public AMapLocationManagerTest,
                           public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SearchLanguageTest, BothClientsAreConfiguredAndSearchAnswersInTheUsersLanguage) {
  platform::Bundle::setPreferredLanguages(GetParam().languages);
  makeManager();

  EXPECT_EQ(location_client_->serviceKey, kServiceKey);
  EXPECT_EQ(location_client_->delegate.lock(), manager_);
  // Expected configuration: a distance filter of 200 metres, no automatic pausing, and background
  // updates allowed.
  EXPECT_EQ(location_client_->distanceFilter, 200.0);
  EXPECT_FALSE(location_client_->pausesAutomatically);
  EXPECT_TRUE(location_client_->allowsBackground);
  EXPECT_EQ(search_client_->serviceKey, kServiceKey);
  EXPECT_EQ(search_client_->delegate.lock(), manager_);
  EXPECT_EQ(search_client_->language, GetParam().expected);
}

// As the cases show, Chinese is chosen when the first preferred language begins with zh in any
// letter case. A later zh entry, or any other language, gives English.
INSTANTIATE_TEST_SUITE_P(
    Languages, SearchLanguageTest,
    ::testing::Values(LanguageCase{"SimplifiedChinese", {"zh-Hans", "en"}, SearchLanguage::Chinese},
                      LanguageCase{"UpperCaseChinese", {"ZH-HK"}, SearchLanguage::Chinese},
                      LanguageCase{"EnglishFirst", {"en-US", "zh-Hans"}, SearchLanguage::English},
                      LanguageCase{"French", {"fr-FR"}, SearchLanguage::English}),
    CaseName());

// ---- Fixes

TEST_F(AMapLocationManagerTest, AFixIsKeptAndPostedAsItCameAndTheCityIsLookedUpOnce) {
  makeManager();
  location_client_->deliver(kFix);

  EXPECT_EQ(manager_->lastLocation(), kFix);
  EXPECT_EQ(manager_->currentLocation(), kFix);
  ASSERT_EQ(posted_.updates.size(), 1u);
  EXPECT_THAT(posted_.updates[0], ElementsAre(kFix));
  // The first fix starts exactly one reverse-geocode search, at the fix's coordinate and with
  // extensions required.
  ASSERT_EQ(search_client_->reGeocodes.size(), 1u);
  EXPECT_EQ(search_client_->reGeocodes[0].location, (GeoPoint{31.2286, 121.4782}));
  EXPECT_TRUE(search_client_->reGeocodes[0].requireExtension);

  // Answering that search stores the record as the current city and sets currentUpdated.
  search_client_->answer(search_client_->reGeocodes[0],
                         ReGeocodeRecord{.formattedAddress = "上海市黄浦区"});
  EXPECT_TRUE(manager_->currentUpdated());
  EXPECT_EQ(manager_->currentCity()->formattedAddress, "上海市黄浦区");

  // Once the city is known, a later fix is still kept and posted but starts no new search, so
  // reGeocodes stays at one entry.
  location_client_->deliver(kLaterFix);
  EXPECT_EQ(search_client_->reGeocodes.size(), 1u);
  EXPECT_EQ(manager_->lastLocation(), kLaterFix);
  EXPECT_EQ(posted_.updates.size(), 2u);
}

TEST_F(AMapLocationManagerTest, AFailedCityLookupIsRetriedAtTheNextFix) {
  makeManager();
  location_client_->deliver(kFix);
  // A failed city lookup leaves currentUpdated false, which is why the next fix starts a second
  // search.
  search_client_->fail(search_client_->reGeocodes[0].id,
                       LocationError(LocationErrorCode::Network, "offline"));
  EXPECT_FALSE(manager_->currentUpdated());

  location_client_->deliver(kLaterFix);
  EXPECT_EQ(search_client_->reGeocodes.size(), 2u);
}

TEST_F(AMapLocationManagerTest, AClientFailureIsPosted) {
  makeManager();
  const LocationError lost(LocationErrorCode::LocationUnknown, "no signal");
  location_client_->fail(lost);
  EXPECT_THAT(posted_.failures, ElementsAre(lost));
}

TEST_F(AMapLocationManagerTest, WithLocatingOffStartShowsTheAlertAndStartsTheClientAnyway) {
  source_.setServicesEnabled(false);
  makeManager();
  // With services off, start shows one alert and still starts the client, and stop stops it.
  manager_->startUpdatingLocation();
  EXPECT_EQ(alerts().size(), 1u);
  EXPECT_TRUE(location_client_->updating);

  manager_->stopUpdatingLocation();
  EXPECT_FALSE(location_client_->updating);
}

struct OnceCase {
  std::string name;
  std::optional<Location> fix;
  std::optional<LocationError> error;
};

class OneShotTest : public AMapLocationManagerTest,
                    public ::testing::WithParamInterface<OnceCase> {};

TEST_P(OneShotTest, OnlyAFixThatCameIsKeptAndPosted) {
  makeManager();
  manager_->requestOnceLocation();
  // The one-shot asks the client with reverse geocoding on.
  ASSERT_THAT(location_client_->onceWithReGeocode, ElementsAre(true));

  // The test plays the client here: the completion gets the case's fix or nothing, no
  // reverse-geocode record, and the case's error.
  location_client_->onceCompletions[0](GetParam().fix, std::nullopt, GetParam().error);

  EXPECT_EQ(manager_->lastLocation(), GetParam().fix);
  if (GetParam().fix) {
    ASSERT_EQ(posted_.updates.size(), 1u);
    EXPECT_THAT(posted_.updates[0], ElementsAre(*GetParam().fix));
  } else {
    EXPECT_THAT(posted_.updates, IsEmpty());
  }
  // An error from the one-shot completion is never posted as a failure. Whether an update is
  // posted depends only on whether a fix came, and lastLocation stays empty when none did.
  EXPECT_THAT(posted_.failures, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Fixes, OneShotTest,
    ::testing::Values(OnceCase{"Found", kFix, std::nullopt},
                      OnceCase{"Missing", std::nullopt,
                               LocationError(LocationErrorCode::LocationUnknown, "timed out")}),
    CaseName());

TEST_F(AMapLocationManagerTest, TheOneShotRequestShowsTheAlertWhenLocatingIsOff) {
  source_.setServicesEnabled(false);
  makeManager();
  manager_->requestOnceLocation();
  EXPECT_EQ(alerts().size(), 1u);
  // The alert does not stop the one-shot request from being sent.
  EXPECT_EQ(location_client_->onceCompletions.size(), 1u);
}

// ---- Searches: every request keeps its own closure

TEST_F(AMapLocationManagerTest, AnswersReachTheClosureOfTheirOwnRequestInAnyOrder) {
  makeManager();
  GeocodeOutcome first;
  GeocodeOutcome second;
  manager_->reGeocodeWithCoordinate({31.1, 121.1}, recordInto(first));
  // Two reverse-geocode requests are in flight at once. Answering the second first shows that
  // answers are matched by request, not by the order they were sent.
  manager_->reGeocodeWithCoordinate({31.2, 121.2}, recordInto(second));
  ASSERT_EQ(search_client_->reGeocodes.size(), 2u);

  search_client_->answer(search_client_->reGeocodes[1], ReGeocodeRecord{.formattedAddress = "二"});
  EXPECT_EQ(first.calls, 0);
  ASSERT_EQ(second.calls, 1);
  ASSERT_EQ(second.results.size(), 1u);
  // A reverse-geocode answer becomes one result with reGeocode set, geocode empty and no error.
  EXPECT_EQ(second.results[0]->reGeocode->formattedAddress, "二");
  EXPECT_EQ(second.results[0]->geocode, std::nullopt);
  EXPECT_EQ(second.error, std::nullopt);

  search_client_->answer(search_client_->reGeocodes[0], ReGeocodeRecord{.formattedAddress = "一"});
  ASSERT_EQ(first.calls, 1);
  EXPECT_EQ(first.results[0]->reGeocode->formattedAddress, "一");

  // A second answer to a request that was answered reaches nobody.
  search_client_->answer(search_client_->reGeocodes[0], ReGeocodeRecord{});
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
}

TEST_F(AMapLocationManagerTest, AFailedRequestGivesItsOwnClosureNoResultsAndTheError) {
  makeManager();
  GeocodeOutcome geocoded;
  std::vector<std::optional<LocationError>> tipErrors;
  manager_->coordinateWithAddress("南京东路", "上海", recordInto(geocoded));
  manager_->searchAddressWithKeywords("南京", "上海",
                                      [&tipErrors](std::vector<InputTip> tips, auto error) {
                                        EXPECT_THAT(tips, IsEmpty());
                                        tipErrors.push_back(error);
                                      });
  const LocationError offline(LocationErrorCode::Network, "offline");

  // Failures are routed by request id. The geocode failure calls only its own closure, once, with
  // no results and the error. The tips failure that follows reaches only the tips closure.
  search_client_->fail(search_client_->geocodes.at(0).id, offline);
  ASSERT_EQ(geocoded.calls, 1);
  EXPECT_THAT(geocoded.results, IsEmpty());
  EXPECT_EQ(geocoded.error, offline);
  EXPECT_THAT(tipErrors, IsEmpty());

  search_client_->fail(search_client_->tips.at(0).id, offline);
  EXPECT_THAT(tipErrors, ElementsAre(offline));
  EXPECT_EQ(geocoded.calls, 1);
}

TEST_F(AMapLocationManagerTest, AGeocodeAnswerGivesOneResultPerGeocode) {
  makeManager();
  GeocodeOutcome outcome;
  manager_->coordinateWithAddress("南京东路100号", "上海", recordInto(outcome));
  ASSERT_EQ(search_client_->geocodes.size(), 1u);
  EXPECT_EQ(search_client_->geocodes[0].address, "南京东路100号");
  EXPECT_EQ(search_client_->geocodes[0].city, "上海");

  // Two geocode records give two results in the same order, each with geocode set and reGeocode
  // empty.
  search_client_->answer(
      search_client_->geocodes[0],
      std::vector<GeocodeRecord>{{.formattedAddress = "甲"}, {.formattedAddress = "乙"}});
  ASSERT_EQ(outcome.calls, 1);
  ASSERT_EQ(outcome.results.size(), 2u);
  EXPECT_EQ(outcome.results[0]->geocode->formattedAddress, "甲");
  EXPECT_EQ(outcome.results[1]->geocode->formattedAddress, "乙");
  EXPECT_EQ(outcome.results[0]->reGeocode, std::nullopt);
}

TEST_F(AMapLocationManagerTest, TipsWithoutACitySearchTheCurrentCitysCode) {
  makeManager();
  // The current city is set directly with only a city code, so a tips search with an empty city
  // uses the code 021.
  manager_->updateCurrentCity(
      ReGeocodeRecord{.addressComponent = AddressComponent{.cityCode = "021"}});
  std::vector<InputTip> received;
  manager_->searchAddressWithKeywords(
      "人民", "", [&received](std::vector<InputTip> tips, auto) { received = std::move(tips); });
  // An empty closure is accepted, and the request is still sent with the city it was given.
  manager_->searchAddressWithKeywords("人民", "北京", {});

  ASSERT_EQ(search_client_->tips.size(), 2u);
  EXPECT_EQ(search_client_->tips[0].keywords, "人民");
  EXPECT_EQ(search_client_->tips[0].city, "021");
  EXPECT_EQ(search_client_->tips[1].city, "北京");

  const std::vector<InputTip> found{{.name = "人民广场"}, {.name = "人民公园"}};
  search_client_->answer(search_client_->tips[0], found);
  // The tips reach the closure unchanged.
  EXPECT_EQ(received, found);
}

}  // namespace
}  // namespace app::test
