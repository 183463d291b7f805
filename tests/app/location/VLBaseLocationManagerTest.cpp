/*
 * Tests the static side of the base location manager: which shared manager the stored location
 * mode selects, and the override that takes precedence. It checks when locating counts as open,
 * the start-up authorization request, and the location-services alert with its settings address.
 * It also covers the current-city flag and distances measured by CurrentLocationSource. Tests
 * drive services, authorization and position through the fixture's location source, and read
 * alerts and opened URLs back from the platform UI.
 */
#include "app/location/VLBaseLocationManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/location/VLAMapLocationManager.h"
#include "app/location/VLSystemLocationManager.h"
#include "app/model/CurrentLocationSource.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "tests/app/location/LocationTestSupport.h"

namespace app::test {
namespace {

using platform::Value;
using platform::location::AuthorizationStatus;
using platform::ui::Application;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kTitle = "定位服务未启用";

class BaseLocationManagerTest : public LocationManagerFixture {};

// ---- Which manager is in use

struct ModeCase {
  std::string name;
  Value stored;
  bool mapService;
};

class SharedInstanceTest : public BaseLocationManagerTest,
                           public ::testing::WithParamInterface<ModeCase> {};

// Only the value 1, stored as a number or as the text "1", selects the map-service manager.
// Absent, 0, 2 and -1 all give the system manager, and a second call returns the same instance.
TEST_P(SharedInstanceTest, OnlyModeOneSelectsTheMapServiceManager) {
  platform::UserDefaults::standard().setObject(GetParam().stored,
                                               VLBaseLocationManager::kLocationModeKey);

  const auto manager = VLBaseLocationManager::sharedInstance();
  ASSERT_NE(manager, nullptr);
  if (GetParam().mapService) {
    EXPECT_EQ(manager, VLAMapLocationManager::sharedManager());
  } else {
    EXPECT_EQ(manager, VLSystemLocationManager::sharedManager());
  }
  EXPECT_EQ(VLBaseLocationManager::sharedInstance(), manager);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SharedInstanceTest,
    ::testing::Values(ModeCase{"Absent", Value(), false}, ModeCase{"Zero", Value(0), false},
                      ModeCase{"One", Value(1), true}, ModeCase{"OneAsText", Value("1"), true},
                      ModeCase{"Two", Value(2), false}, ModeCase{"MinusOne", Value(-1), false}),
    CaseName());

// toggleLocation stores the mode, and sharedInstance reads it again on every call, so switching
// back to 0 returns the same system manager as before.
TEST_F(BaseLocationManagerTest, TheModeIsReadAtEveryCall) {
  const auto system = VLBaseLocationManager::sharedInstance();
  VLBaseLocationManager::toggleLocation(1);
  EXPECT_EQ(VLBaseLocationManager::currentLocationMode(), 1);
  EXPECT_EQ(VLBaseLocationManager::sharedInstance(), VLAMapLocationManager::sharedManager());
  VLBaseLocationManager::toggleLocation(0);
  EXPECT_EQ(VLBaseLocationManager::sharedInstance(), system);
}

TEST_F(BaseLocationManagerTest, AnOverridingManagerWinsOverTheModeUntilItIsTakenBack) {
  // The overriding manager is built with null clients. It is only compared, never driven.
  const auto overriding = VLAMapLocationManager::create(nullptr, nullptr);
  VLBaseLocationManager::overrideSharedInstance(overriding);
  EXPECT_EQ(VLBaseLocationManager::sharedInstance(), overriding);
  VLBaseLocationManager::toggleLocation(1);
  EXPECT_EQ(VLBaseLocationManager::sharedInstance(), overriding);

  // Passing nullptr removes the override, and the mode stored earlier (1) decides again.
  VLBaseLocationManager::overrideSharedInstance(nullptr);
  EXPECT_EQ(VLBaseLocationManager::sharedInstance(), VLAMapLocationManager::sharedManager());
}

// ---- Whether locating is open, and start-up

struct PermissionCase {
  std::string name;
  bool servicesEnabled;
  AuthorizationStatus status;
  bool open;
};

class PermissionTest : public BaseLocationManagerTest,
                       public ::testing::WithParamInterface<PermissionCase> {
 protected:
  void SetUp() override {
    BaseLocationManagerTest::SetUp();
    source_.setServicesEnabled(GetParam().servicesEnabled);
    source_.setAuthorization(GetParam().status);
  }
};

TEST_P(PermissionTest, LocatingIsOpenWithServicesOnAndTheApplicationAuthorised) {
  // Locating is open only with services on and authorization Always or WhenInUse. NotDetermined,
  // Restricted, Denied, or services off all count as closed.
  EXPECT_EQ(VLBaseLocationManager::locationServicesIsOpen(), GetParam().open);
}

TEST_P(PermissionTest, StartUpAsksForAlwaysOnlyWhenNotOpenAndStartsWithoutAnAlert) {
  // Start-up asks for always-authorization only when locating is closed, starts the shared
  // manager's location manager in every case, and shows no alert.
  VLBaseLocationManager::requestLocationAuthorization();

  EXPECT_EQ(source_.alwaysAuthorizationRequests(), GetParam().open ? 0 : 1);
  EXPECT_TRUE(VLBaseLocationManager::sharedInstance()->locationManager().isUpdatingLocation());
  EXPECT_THAT(alerts(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, PermissionTest,
    ::testing::Values(
        PermissionCase{"NotDetermined", true, AuthorizationStatus::NotDetermined, false},
        PermissionCase{"Restricted", true, AuthorizationStatus::Restricted, false},
        PermissionCase{"Denied", true, AuthorizationStatus::Denied, false},
        PermissionCase{"Always", true, AuthorizationStatus::AuthorizedAlways, true},
        PermissionCase{"WhenInUse", true, AuthorizationStatus::AuthorizedWhenInUse, true},
        PermissionCase{"ServicesOff", false, AuthorizationStatus::AuthorizedAlways, false}),
    CaseName());

// ---- The location-services alert

struct VersionCase {
  std::string name;
  std::string systemVersion;
  std::string opened;
};

class SettingsAddressTest : public BaseLocationManagerTest,
                            public ::testing::WithParamInterface<VersionCase> {};

TEST_P(SettingsAddressTest, TheSettingsButtonOpensTheAddressOfTheSystemVersion) {
  // The version boundary: below 8.0 the button opens the location-services preferences address,
  // and 8.0 and above open the app's settings.
  Application::shared().setSystemVersion(GetParam().systemVersion);
  VLBaseLocationManager::showAlertWithMessage(kTitle);

  ASSERT_EQ(alerts().size(), 1u);
  const auto alert = alerts()[0];
  EXPECT_EQ(alert->title(), kTitle);
  EXPECT_EQ(alert->message(), "请在系统设置中开启定位服务");
  EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), "暂不");
  EXPECT_EQ(alert->buttonTitleAtIndex(1), "去设置");
  // Button 1 is the settings button, and tapping it opens exactly one address.
  ASSERT_TRUE(alert->tapButton(1));
  EXPECT_THAT(Application::shared().openedURLs(), ElementsAre(GetParam().opened));
}

INSTANTIATE_TEST_SUITE_P(Versions, SettingsAddressTest,
                         ::testing::Values(VersionCase{"Below8", "7.1",
                                                       "prefs:root=LOCATION_SERVICES"},
                                           VersionCase{"Exactly8", "8.0", "app-settings:"},
                                           VersionCase{"Ten", "10.0", "app-settings:"}),
                         CaseName());

TEST_F(BaseLocationManagerTest, TheCancelButtonOpensNothing) {
  VLBaseLocationManager::showAlertWithMessage(kTitle);
  ASSERT_TRUE(alerts().at(0)->tapButton("暂不"));
  EXPECT_THAT(Application::shared().openedURLs(), IsEmpty());
}

TEST_F(BaseLocationManagerTest, RepeatedStartsWithLocatingOffShowOneAlertAtATime) {
  source_.setServicesEnabled(false);
  const auto manager = VLSystemLocationManager::create(transport_);
  // While an alert is visible, further starts with locating off add none. After it is dismissed,
  // the next start shows a new one, so one is visible again.
  manager->startUpdatingLocation();  // the order poll
  manager->requestOnceLocation();    // the system manager's one-shot shows none
  manager->startUpdatingLocation();  // the location report
  EXPECT_EQ(alerts().size(), 1u);

  ASSERT_TRUE(alerts()[0]->tapButton("暂不"));
  manager->startUpdatingLocation();
  EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(BaseLocationManagerTest, WithLocatingOpenStartingShowsNoAlert) {
  allow();
  VLSystemLocationManager::create(transport_)->startUpdatingLocation();
  EXPECT_THAT(alerts(), IsEmpty());
}

// ---- The current city

TEST_F(BaseLocationManagerTest, OnlyAPresentCityRecordMarksTheCityAsFoundForGood) {
  const auto manager = VLSystemLocationManager::create(transport_);
  // A missing record before any city leaves currentUpdated false. A present record sets it, and a
  // later missing record does not clear it.
  manager->updateCurrentCity(std::nullopt);
  EXPECT_FALSE(manager->currentUpdated());

  manager->updateCurrentCity(ReGeocodeRecord{.formattedAddress = "人民广场"});
  EXPECT_TRUE(manager->currentUpdated());
  EXPECT_EQ(manager->currentCity()->formattedAddress, "人民广场");

  manager->updateCurrentCity(std::nullopt);
  EXPECT_TRUE(manager->currentUpdated());
}

// ---- Distances for the entities

TEST_F(BaseLocationManagerTest, EntitiesMeasureFromTheCurrentLocationOfTheManagerInUse) {
  // This is called while no mode is stored, so the system manager is the one in use.
  VLBaseLocationManager::sharedInstance();
  allow();
  // Outside mainland China the conversion moves nothing, so the distance is the plain one.
  source_.setPosition(48.8566, 2.3522);
  // The pickup is 0.0135 degrees of latitude north of the position, about 0.0135 × 111 km ≈ 1500
  // metres, checked to within 5 metres.
  const Coordinate pickup{48.8701, 2.3522};

  const auto metres = CurrentLocationSource::metersTo(pickup);
  ASSERT_TRUE(metres.has_value());
  EXPECT_NEAR(*metres, 1500.0, 5.0);

  // metersTo measures from the manager in use. After switching to mode 1, that manager has no fix,
  // so the result is nullopt.
  VLBaseLocationManager::toggleLocation(1);  // the map-service manager has had no fix
  EXPECT_EQ(CurrentLocationSource::metersTo(pickup), std::nullopt);
}

TEST_F(BaseLocationManagerTest, BeforeTheFirstFixThereIsNoDistanceThoughTheLocationIsZero) {
  const auto manager = VLBaseLocationManager::sharedInstance();
  allow();
  // A current location at 0,0 exists before any fix, yet metersTo gives nullopt, so that zero
  // coordinate is not used to measure a distance.
  ASSERT_TRUE(manager->currentLocation().has_value()) << "the report sends 0 and 0";
  EXPECT_EQ(manager->currentLocation()->coordinate(), (platform::map::Coordinate{0, 0}));

  EXPECT_EQ(CurrentLocationSource::metersTo({31.2304, 121.4737}), std::nullopt);
}

}  // namespace
}  // namespace app::test
