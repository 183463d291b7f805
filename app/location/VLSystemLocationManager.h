// VLSystemLocationManager: the location manager in use, on the platform's location manager and
// geocoder. Maps of mainland China use GCJ-02, so every fix is converted from WGS-84 before
// anybody sees it; the city lookup asks with the fix as the platform gave it.
//
//   auto manager = VLSystemLocationManager::sharedManager();
//   manager->requestOnceLocation();   // the next fix is posted, then updates stop
//
// It is its platform manager's delegate. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/location/VLBaseLocationManager.h"
#include "platform/location/Geocoder.h"
#include "platform/location/LocationManagerDelegate.h"
#include "platform/net/HttpTransport.h"

class VLSystemLocationManager final : public VLBaseLocationManager,
                                      public platform::location::LocationManagerDelegate {
 public:
  // Made on first use, its geocoder on the real transport.
  static std::shared_ptr<VLSystemLocationManager> sharedManager();
  // Drops the shared manager, so the next sharedManager() makes a new one (between tests).
  static void resetSharedManager();
  // A manager whose geocoder asks through `geocoderTransport` (tests pass a fake).
  static std::shared_ptr<VLSystemLocationManager> create(
      std::shared_ptr<platform::HttpTransport> geocoderTransport);

  // The fix with its coordinate in GCJ-02 and its vertical accuracy set to its horizontal one.
  static Location convertedLocation(const Location& fix);

  platform::location::Geocoder& geocoder() { return geocoder_; }
  // Set while a one-shot request waits for its fix.
  bool onceLocation() const { return once_location_; }

  // Shows the alert when locating is off, and starts the platform updates in any case.
  void startUpdatingLocation() override;
  void stopUpdatingLocation() override;
  // Without an alert: the next fix is posted, then updates stop (continuous ones too).
  void requestOnceLocation() override;
  // The platform's last fix converted; at latitude 0, longitude 0 before the first fix.
  std::optional<Location> currentLocation() const override;
  // The platform's last fix converted; none before the first fix.
  std::optional<Location> currentFix() const override;
  // The closure runs only when the geocoder succeeds.
  void reGeocodeWithCoordinate(platform::map::Coordinate coordinate, GeocodeBlock block) override;
  // The city is not used. The closure always runs, with an empty list on failure.
  void coordinateWithAddress(const std::string& address, const std::string& city,
                             GeocodeBlock block) override;

  void didUpdateLocations(platform::location::LocationManager& manager,
                          const std::vector<Location>& locations) override;
  void didFailWithError(platform::location::LocationManager& manager,
                        const LocationError& error) override;

 private:
  explicit VLSystemLocationManager(std::shared_ptr<platform::HttpTransport> geocoderTransport);

  platform::location::Geocoder geocoder_;
  bool once_location_ = false;
};
