/*
 * Connects each manager to the shared LocationSource and turns the source's fixes, failures and
 * status changes into delegate calls posted on the main run loop. The constructor attaches and the
 * destructor detaches, so the source only holds live managers. Start and stop bump run_, and each
 * posted call carries the run it was made in.
 */
#include "platform/location/LocationManager.h"

#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/location/LocationSource.h"

namespace platform::location {

LocationManager::LocationManager() {
  LocationSource::shared().attach(this);
}

LocationManager::~LocationManager() {
  LocationSource::shared().detach(this);
}

bool LocationManager::locationServicesEnabled() {
  return LocationSource::shared().servicesEnabled();
}

AuthorizationStatus LocationManager::authorizationStatus() {
  return LocationSource::shared().authorization();
}

void LocationManager::requestAlwaysAuthorization() {
  LocationSource::shared().requestAlwaysAuthorization();
}

void LocationManager::startUpdatingLocation() {
  // A repeated start returns here without bumping run_, so fixes already queued for the running
  // updates still go out.
  if (updating_) return;
  ++run_;
  updating_ = true;
  // Cleared so that the first fix of a new run always passes the distance filter.
  last_delivered_.reset();
  const LocationSource& source = LocationSource::shared();
  const AuthorizationStatus status = source.authorization();
  if (!source.servicesEnabled() || status == AuthorizationStatus::Denied ||
      status == AuthorizationStatus::Restricted) {
    takeFailure(LocationError(LocationErrorCode::Denied, "locating is not allowed"));
  } else if (source.allowsLocating() && source.lastLocation()) {
    takeFix(*source.lastLocation());
  }
}

void LocationManager::stopUpdatingLocation() {
  ++run_;
  updating_ = false;
}

std::optional<Location> LocationManager::location() const {
  const LocationSource& source = LocationSource::shared();
  return source.allowsLocating() ? source.lastLocation() : std::nullopt;
}

void LocationManager::takeFix(const Location& fix) {
  // Distances are measured from the last delivered fix, not the last received one. With a filter
  // of 200, fixes 150 m and 180 m from the last delivered one are both dropped.
  if (last_delivered_ && distance_filter_ > 0 &&
      fix.distanceFromLocation(*last_delivered_) < distance_filter_) {
    return;
  }
  last_delivered_ = fix;
  // last_delivered_ has already moved on, even if this queued call is later dropped by a stop.
  post(Scope::ThisRun, [fix](LocationManager& self, LocationManagerDelegate& delegate) {
    delegate.didUpdateLocations(self, {fix});
  });
}

void LocationManager::takeFailure(const LocationError& error) {
  post(Scope::ThisRun, [error](LocationManager& self, LocationManagerDelegate& delegate) {
    delegate.didFailWithError(self, error);
  });
}

void LocationManager::takeAuthorizationStatus(AuthorizationStatus status) {
  post(Scope::Always, [status](LocationManager& self, LocationManagerDelegate& delegate) {
    delegate.didChangeAuthorizationStatus(self, status);
  });
}

void LocationManager::post(Scope scope, DelegateCall call) {
  RunLoop::main().post(
      [this, alive = std::weak_ptr<const bool>(alive_), run = run_, scope, call = std::move(call)] {
        if (alive.expired()) return;
        if (scope == Scope::ThisRun && (!updating_ || run != run_)) return;
        if (const auto delegate = delegate_.lock()) call(*this, *delegate);
      });
}

}  // namespace platform::location
