/*
 * Implements the system manager. Platform fixes arrive at didUpdateLocations, where they are
 * converted to GCJ-02, end a pending one-shot request, start the city lookup and are posted.
 * Failures are posted unchanged. Geocoding goes through the platform geocoder, and each answer's
 * placemarks become one result apiece. sharedManager() builds the instance lazily on a curl
 * transport, and create() sets the manager as its platform manager's delegate once a shared
 * pointer owns it.
 */
#include "app/location/VLSystemLocationManager.h"

#include <utility>

#include "platform/location/CoordinateConverter.h"
#include "platform/location/Placemark.h"
#include "platform/net/CurlTransport.h"

using platform::location::Placemark;

namespace {

std::shared_ptr<VLSystemLocationManager>& sharedSlot() {
  static std::shared_ptr<VLSystemLocationManager> manager;
  return manager;
}

GeocodeResults resultsOf(const std::vector<Placemark>& placemarks) {
  GeocodeResults results;
  for (const Placemark& placemark : placemarks) {
    results.push_back(VLGeocodeResult::geocodeResultWithPlacemark(placemark));
  }
  return results;
}

}  // namespace

std::shared_ptr<VLSystemLocationManager> VLSystemLocationManager::sharedManager() {
  std::shared_ptr<VLSystemLocationManager>& manager = sharedSlot();
  // Only the first call, or the first after resetSharedManager(), builds a manager.
  if (!manager) manager = create(std::make_shared<platform::CurlTransport>());
  return manager;
}

void VLSystemLocationManager::resetSharedManager() {
  sharedSlot().reset();
}

std::shared_ptr<VLSystemLocationManager> VLSystemLocationManager::create(
    std::shared_ptr<platform::HttpTransport> geocoderTransport) {
  // Built with new because the constructor is private and make_shared cannot reach it.
  std::shared_ptr<VLSystemLocationManager> manager(
      new VLSystemLocationManager(std::move(geocoderTransport)));
  manager->locationManager().setDelegate(manager);
  return manager;
}

VLSystemLocationManager::VLSystemLocationManager(
    std::shared_ptr<platform::HttpTransport> geocoderTransport)
    : geocoder_(std::move(geocoderTransport)) {}

VLBaseLocationManager::Location VLSystemLocationManager::convertedLocation(const Location& fix) {
  // Altitude, course, speed and timestamp are carried over unchanged; only the coordinate is
  // converted.
  return Location(platform::location::CoordinateConverter::wgs84ToGcj02(fix.coordinate()),
                  fix.altitude(), fix.horizontalAccuracy(), fix.horizontalAccuracy(), fix.course(),
                  fix.speed(), fix.timestamp());
}

void VLSystemLocationManager::startUpdatingLocation() {
  VLBaseLocationManager::startUpdatingLocation();
  locationManager().startUpdatingLocation();
}

void VLSystemLocationManager::stopUpdatingLocation() {
  locationManager().stopUpdatingLocation();
}

void VLSystemLocationManager::requestOnceLocation() {
  once_location_ = true;
  locationManager().startUpdatingLocation();
}

std::optional<VLBaseLocationManager::Location> VLSystemLocationManager::currentLocation() const {
  // value_or evaluates its argument eagerly, so the converted default Location is built even when
  // a fix exists.
  return currentFix().value_or(convertedLocation(Location()));
}

std::optional<VLBaseLocationManager::Location> VLSystemLocationManager::currentFix() const {
  const std::optional<Location> fix = locationManager().location();
  if (!fix) return std::nullopt;
  return convertedLocation(*fix);
}

void VLSystemLocationManager::reGeocodeWithCoordinate(platform::map::Coordinate coordinate,
                                                      GeocodeBlock block) {
  geocoder_.reverseGeocodeLocation(Location(coordinate),
                                   [block = std::move(block)](std::vector<Placemark> placemarks,
                                                              std::optional<LocationError> error) {
                                     // An empty closure is skipped as well as a failed answer, so
                                     // the caller gets no call at all in either case.
                                     if (!error && block)
                                       block(resultsOf(placemarks), std::nullopt);
                                   });
}

void VLSystemLocationManager::coordinateWithAddress(const std::string& address,
                                                    const std::string& /*city*/,
                                                    GeocodeBlock block) {
  geocoder_.geocodeAddressString(address,
                                 [block = std::move(block)](std::vector<Placemark> placemarks,
                                                            std::optional<LocationError> error) {
                                   // The geocoder's error is handed on next to whatever placemarks
                                   // came with it.
                                   if (block) block(resultsOf(placemarks), std::move(error));
                                 });
}

void VLSystemLocationManager::didUpdateLocations(platform::location::LocationManager&,
                                                 const std::vector<Location>& locations) {
  // An empty batch posts nothing and does not end a pending one-shot request.
  if (locations.empty()) return;
  std::vector<Location> converted;
  converted.reserve(locations.size());
  for (const Location& fix : locations) converted.push_back(convertedLocation(fix));
  // Stops before posting, so an observer that restarts updates in response to the post is not
  // stopped again afterwards.
  if (once_location_) {
    stopUpdatingLocation();
    once_location_ = false;
  }
  // Only the first fix of the batch is looked up.
  lookUpCityIfNeeded(locations.front().coordinate());
  postUpdate(converted);
}

void VLSystemLocationManager::didFailWithError(platform::location::LocationManager&,
                                               const LocationError& error) {
  postFailure(error);
}
