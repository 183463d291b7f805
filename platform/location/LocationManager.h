// LocationManager: the platform's location manager. It reports the device's position, as the
// process-wide LocationSource gives it, to its delegate on the main queue.
//
//   LocationManager manager;
//   manager.setDesiredAccuracy(LocationAccuracy::BestForNavigation);
//   manager.setDistanceFilter(200.0);
//   manager.setDelegate(listener);             // held weakly
//   if (!isAuthorized(LocationManager::authorizationStatus())) {
//     manager.requestAlwaysAuthorization();
//   }
//   manager.startUpdatingLocation();           // listener->didUpdateLocations(...) later
//
// Fixes reach an updating manager only while location services are enabled and the application
// is authorised; starting while services are off, or while locating is denied or restricted,
// reports a Denied failure instead. Starting delivers the last known fix, if any, as the first
// update; starting again while the updates run changes nothing and delivers nothing. A fix
// closer than the distance filter to the last one delivered is not delivered. A fix or failure
// still queued when updates stop (or the manager goes away) is dropped.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/location/AuthorizationStatus.h"
#include "platform/location/Location.h"
#include "platform/location/LocationError.h"
#include "platform/location/LocationManagerDelegate.h"

namespace platform::location {

// Desired accuracies in metres; the two best ones are markers below zero.
namespace LocationAccuracy {
inline constexpr double BestForNavigation = -2.0;
inline constexpr double Best = -1.0;
inline constexpr double NearestTenMeters = 10.0;
inline constexpr double HundredMeters = 100.0;
inline constexpr double Kilometer = 1000.0;
inline constexpr double ThreeKilometers = 3000.0;
}  // namespace LocationAccuracy

// The distance filter that lets every fix through.
inline constexpr double kDistanceFilterNone = -1.0;

class LocationManager final {
 public:
  LocationManager();
  ~LocationManager();
  LocationManager(const LocationManager&) = delete;
  LocationManager& operator=(const LocationManager&) = delete;

  static bool locationServicesEnabled();
  static AuthorizationStatus authorizationStatus();

  // Asks the user to let the application locate at all times. Only a status not yet determined
  // changes (to the answer the LocationSource is set to give); every manager's delegate then
  // hears didChangeAuthorizationStatus. The request is counted whatever the status.
  void requestAlwaysAuthorization();

  double desiredAccuracy() const { return desired_accuracy_; }
  void setDesiredAccuracy(double metres) { desired_accuracy_ = metres; }
  // Metres a fix must be from the last one delivered; kDistanceFilterNone (or any value not
  // above zero) delivers every fix.
  double distanceFilter() const { return distance_filter_; }
  void setDistanceFilter(double metres) { distance_filter_ = metres; }
  bool allowsBackgroundLocationUpdates() const { return allows_background_updates_; }
  void setAllowsBackgroundLocationUpdates(bool allows) { allows_background_updates_ = allows; }
  bool pausesLocationUpdatesAutomatically() const { return pauses_automatically_; }
  void setPausesLocationUpdatesAutomatically(bool pauses) { pauses_automatically_ = pauses; }

  const std::weak_ptr<LocationManagerDelegate>& delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  void startUpdatingLocation();
  void stopUpdatingLocation();
  bool isUpdatingLocation() const { return updating_; }

  // The device's last known fix; none before the first fix or while locating is not allowed.
  std::optional<Location> location() const;

 private:
  friend class LocationSource;
  using DelegateCall = std::function<void(LocationManager&, LocationManagerDelegate&)>;
  // Whether a queued call still goes out once the updates it belongs to have stopped.
  enum class Scope { ThisRun, Always };

  // Called by the source for every new fix and failure while this manager updates.
  void takeFix(const Location& fix);
  void takeFailure(const LocationError& error);
  // Called by the source for every manager when the authorisation status changes.
  void takeAuthorizationStatus(AuthorizationStatus status);
  // Runs `call` on the delegate on a later pass of the main queue, if this manager and its
  // delegate are still there then and, for ThisRun calls, the same updates still run.
  void post(Scope scope, DelegateCall call);

  std::weak_ptr<LocationManagerDelegate> delegate_;
  double desired_accuracy_ = LocationAccuracy::Best;
  double distance_filter_ = kDistanceFilterNone;
  bool allows_background_updates_ = false;
  bool pauses_automatically_ = true;
  bool updating_ = false;
  // Bumped by every start and stop, so that queued calls of an earlier run are dropped.
  std::uint64_t run_ = 0;
  std::optional<Location> last_delivered_;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace platform::location
