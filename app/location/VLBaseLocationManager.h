// VLBaseLocationManager: the one facade through which screens and services locate the device.
// sharedInstance() hands out the manager in use (the system manager, or the map-service manager
// when the user-defaults integer "LocationMode" is 1). Managers post every fix as
// "kNotificationCurrentLocationUpdated" (a list of Locations under "kLocationUpdatedInfoKey") and
// every failure as "kNotificationCurrentLocationFailed" (a LocationError under
// "kLocationFailedInfoKey") on the default centre, keep the current position, find the city of
// an early fix once, and geocode.
//
//   auto manager = VLBaseLocationManager::sharedInstance();
//   manager->startUpdatingLocation();   // the "定位服务未启用" alert when locating is off
//   manager->reGeocodeWithCoordinate(at, [](GeocodeResults results, auto error) { ... });
//
// The base is what the concrete managers share; its operations do nothing beyond what each says.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/location/GeocodeRecords.h"
#include "app/location/VLGeocodeResult.h"
#include "platform/location/Location.h"
#include "platform/location/LocationError.h"
#include "platform/location/LocationManager.h"
#include "platform/map/Coordinate.h"

inline constexpr const char* kNotificationCurrentLocationUpdated =
    "kNotificationCurrentLocationUpdated";
inline constexpr const char* kLocationUpdatedInfoKey = "kLocationUpdatedInfoKey";
inline constexpr const char* kNotificationCurrentLocationFailed =
    "kNotificationCurrentLocationFailed";
inline constexpr const char* kLocationFailedInfoKey = "kLocationFailedInfoKey";

class VLBaseLocationManager : public std::enable_shared_from_this<VLBaseLocationManager> {
 public:
  using Location = platform::location::Location;
  using LocationError = platform::location::LocationError;
  using GeocodeBlock =
      std::function<void(GeocodeResults results, std::optional<LocationError> error)>;
  using TipsBlock =
      std::function<void(std::vector<InputTip> tips, std::optional<LocationError> error)>;

  static constexpr const char* kLocationModeKey = "LocationMode";
  static constexpr const char* kLocationServicesOffTitle = "定位服务未启用";

  virtual ~VLBaseLocationManager() = default;
  VLBaseLocationManager(const VLBaseLocationManager&) = delete;
  VLBaseLocationManager& operator=(const VLBaseLocationManager&) = delete;

  // ---- Class operations
  // The map-service manager when "LocationMode" is 1, else the system manager; read at each
  // call, each manager made once.
  static std::shared_ptr<VLBaseLocationManager> sharedInstance();
  // The manager sharedInstance() hands out whatever "LocationMode" says, such as a test's
  // scripted one; null goes back to the choice by mode.
  static void overrideSharedInstance(std::shared_ptr<VLBaseLocationManager> manager);
  // The user-defaults integer "LocationMode"; 0 when absent.
  static std::int64_t currentLocationMode();
  static void toggleLocation(std::int64_t mode);
  // Location services on and the application authorised (always or when in use).
  static bool locationServicesIsOpen();
  // Start-up: asks to locate at all times when locating is not open, then starts the updates of
  // the platform manager of the manager in use, in any case and without the alert.
  static void requestLocationAuthorization();
  // The location-services alert titled `message`: "暂不" does nothing, "去设置" opens the
  // location settings. Not shown again while one with that title is on screen.
  static void showAlertWithMessage(const std::string& message);

  // ---- State
  platform::location::LocationManager& locationManager() { return location_manager_; }
  const platform::location::LocationManager& locationManager() const { return location_manager_; }
  // What is at an early fix; absent until a lookup found it.
  const std::optional<ReGeocodeRecord>& currentCity() const { return current_city_; }
  // Set once currentCity has been set to a record; never cleared.
  bool currentUpdated() const { return current_updated_; }

  // ---- Overridable operations
  // The base shows the alert when locating is not open.
  virtual void startUpdatingLocation();
  virtual void stopUpdatingLocation() {}
  // The base shows the alert when locating is not open.
  virtual void requestOnceLocation();
  virtual std::optional<Location> currentLocation() const { return std::nullopt; }
  // The current location when the device has a fix; none before the first. Distances are
  // measured from it, while currentLocation() may stand in (0, 0) for a missing fix.
  virtual std::optional<Location> currentFix() const { return currentLocation(); }
  virtual void updateCurrentCity(std::optional<ReGeocodeRecord> city);
  virtual void reGeocodeWithCoordinate(platform::map::Coordinate /*coordinate*/,
                                       GeocodeBlock /*block*/) {}
  virtual void coordinateWithAddress(const std::string& /*address*/, const std::string& /*city*/,
                                     GeocodeBlock /*block*/) {}
  // An empty city means none.
  virtual void searchAddressWithKeywords(const std::string& /*keywords*/,
                                         const std::string& /*city*/, TipsBlock /*block*/) {}

 protected:
  // The distance filter of every manager's source of fixes: a fix closer than this to the last
  // one is not delivered.
  static constexpr double kDistanceFilterMeters = 200.0;

  // Makes the platform manager, configured for driving in the background; it has no delegate.
  VLBaseLocationManager();

  static void postUpdate(const std::vector<Location>& locations);
  static void postFailure(const LocationError& error);
  // Looks up the city of `coordinate` through reGeocodeWithCoordinate while none is known; a
  // lookup that fails or finds nothing leaves it for the next fix.
  void lookUpCityIfNeeded(platform::map::Coordinate coordinate);

 private:
  platform::location::LocationManager location_manager_;
  std::optional<ReGeocodeRecord> current_city_;
  bool current_updated_ = false;
};
