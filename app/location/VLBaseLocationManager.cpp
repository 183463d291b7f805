/*
 * Implements what the location managers share: choosing the manager in use, the location-services
 * alert, the notifications for fixes and failures, and the one city lookup. sharedInstance() puts
 * the distance source back in place and then returns the override if there is one, else the
 * manager for the current mode. Concrete managers call the base startUpdatingLocation for the
 * alert. They pass their fixes and errors to postUpdate and postFailure, and call
 * lookUpCityIfNeeded on each fix until a city record is known. The alert is kept to one copy by
 * matching the title and message of the alerts already on screen.
 */
#include "app/location/VLBaseLocationManager.h"

#include <algorithm>
#include <utility>

#include "app/location/VLAMapLocationManager.h"
#include "app/location/VLSystemLocationManager.h"
#include "app/model/CurrentLocationSource.h"
#include "app/ui/Utility.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"

using platform::location::LocationManager;
using platform::ui::AlertView;
using platform::ui::Application;

namespace {

constexpr const char* kAlertMessage = "请在系统设置中开启定位服务";
// The index setButtonAction uses for the "去设置" button.
constexpr int kSettingsButtonIndex = 1;
// Before 8.0 the system offers only its own location settings; from 8.0 on, the application's.
constexpr const char* kLocationSettingsAddress = "prefs:root=LOCATION_SERVICES";
constexpr const char* kApplicationSettingsAddress = "app-settings:";
constexpr const char* kFirstVersionWithApplicationSettings = "8.0";

// Picks the settings page by system version. For example, "7.1" compares below "8.0" and gets the
// location-services page, while "8.0" or "9.3" gets the application's page.
std::string settingsAddress() {
  const bool old = Application::compareVersions(Application::shared().systemVersion(),
                                                kFirstVersionWithApplicationSettings) < 0;
  return old ? kLocationSettingsAddress : kApplicationSettingsAddress;
}

// Only alerts carrying this file's message count, so an unrelated alert with the same title does
// not block this one.
bool isAlertShown(const std::string& title) {
  const auto alerts = AlertView::visibleAlerts();
  return std::ranges::any_of(alerts, [&title](const std::shared_ptr<AlertView>& alert) {
    return alert->title() == title && alert->message() == kAlertMessage;
  });
}

std::optional<double> metersFromCurrentLocation(Coordinate point) {
  const auto here = VLBaseLocationManager::sharedInstance()->currentFix();
  if (!here) return std::nullopt;
  return here->distanceFromLocation(
      platform::location::Location({point.latitude, point.longitude}));
}

// A function-local static, so it is created on first use, whatever order the statics of other
// files are set up in.
std::shared_ptr<VLBaseLocationManager>& overridingManager() {
  static std::shared_ptr<VLBaseLocationManager> manager;
  return manager;
}

}  // namespace

// Every manager's platform manager starts with the best navigation accuracy, the 200 m filter,
// background updates, and no automatic pauses.
VLBaseLocationManager::VLBaseLocationManager() {
  location_manager_.setDesiredAccuracy(platform::location::LocationAccuracy::BestForNavigation);
  location_manager_.setDistanceFilter(kDistanceFilterMeters);
  location_manager_.setAllowsBackgroundLocationUpdates(true);
  location_manager_.setPausesLocationUpdatesAutomatically(false);
}

// ---- Class operations

std::shared_ptr<VLBaseLocationManager> VLBaseLocationManager::sharedInstance() {
  // From the first use of the location layer on, the entities measure distances from the
  // manager in use; installed at every use, so that it comes back after a reset between tests.
  CurrentLocationSource::install(&metersFromCurrentLocation);
  // The override is checked before the mode, so a test's manager wins even when "LocationMode"
  // changes.
  if (const auto& overriding = overridingManager()) return overriding;
  if (currentLocationMode() == 1) return VLAMapLocationManager::sharedManager();
  return VLSystemLocationManager::sharedManager();
}

void VLBaseLocationManager::overrideSharedInstance(std::shared_ptr<VLBaseLocationManager> manager) {
  overridingManager() = std::move(manager);
}

std::int64_t VLBaseLocationManager::currentLocationMode() {
  return platform::UserDefaults::standard().integerForKey(kLocationModeKey);
}

void VLBaseLocationManager::toggleLocation(std::int64_t mode) {
  // Takes effect at the next sharedInstance() call; managers already handed out keep whatever
  // updates they started.
  platform::UserDefaults::standard().setInteger(mode, kLocationModeKey);
}

bool VLBaseLocationManager::locationServicesIsOpen() {
  return LocationManager::locationServicesEnabled() &&
         platform::location::isAuthorized(LocationManager::authorizationStatus());
}

void VLBaseLocationManager::requestLocationAuthorization() {
  // This is the platform manager of whichever manager is in use at this moment.
  LocationManager& platformManager = sharedInstance()->locationManager();
  if (!locationServicesIsOpen()) platformManager.requestAlwaysAuthorization();
  platformManager.startUpdatingLocation();
}

void VLBaseLocationManager::showAlertWithMessage(const std::string& message) {
  // The order poll and the location report ask every few seconds while locating is off.
  if (isAlertShown(message)) return;
  // The title is the caller's message and the body is the fixed location-services text.
  auto alert = AlertView::create(message, kAlertMessage, {}, "暂不", {"去设置"});
  alert->setButtonAction(kSettingsButtonIndex, [] { Utility::goStringUrl(settingsAddress()); });
  alert->show();
}

// ---- Operations

void VLBaseLocationManager::startUpdatingLocation() {
  if (!locationServicesIsOpen()) showAlertWithMessage(kLocationServicesOffTitle);
}

void VLBaseLocationManager::requestOnceLocation() {
  // Called by qualified name, so only the base's alert runs; a subclass's override would also
  // start updates.
  VLBaseLocationManager::startUpdatingLocation();
}

void VLBaseLocationManager::updateCurrentCity(std::optional<ReGeocodeRecord> city) {
  // An absent city replaces the stored record but leaves current_updated_ set, so no later lookup
  // runs after a reset to none.
  if (city) current_updated_ = true;
  current_city_ = std::move(city);
}

void VLBaseLocationManager::postUpdate(const std::vector<Location>& locations) {
  // Each fix is copied into a shared Location in the list, in the order given; an empty vector
  // posts an empty list.
  platform::List list;
  for (const Location& location : locations) {
    list.emplace_back(std::make_shared<Location>(location));
  }
  platform::NotificationCenter::defaultCenter().post(kNotificationCurrentLocationUpdated, {},
                                                     {{kLocationUpdatedInfoKey, std::move(list)}});
}

void VLBaseLocationManager::postFailure(const LocationError& error) {
  platform::NotificationCenter::defaultCenter().post(
      kNotificationCurrentLocationFailed, {},
      {{kLocationFailedInfoKey, std::make_shared<LocationError>(error)}});
}

void VLBaseLocationManager::lookUpCityIfNeeded(platform::map::Coordinate coordinate) {
  // The flag is read only when the lookup starts, so several fixes that arrive before the first
  // answer each start a lookup, and each later answer overwrites the city.
  if (current_updated_) return;
  // A weak reference, so a pending lookup does not keep the manager alive; a manager gone by the
  // answer is skipped.
  const auto weak = platform::weakFrom(*this);
  reGeocodeWithCoordinate(coordinate, [weak](GeocodeResults results, auto) {
    const auto self = weak.lock();
    // Only the first result is used; if it has no reGeocode, the stored city is cleared and the
    // flag stays as it was.
    if (self && !results.empty()) self->updateCurrentCity(results.front()->reGeocode);
  });
}
