/*
 * Holds the process-wide position and permission state and pushes changes to the attached
 * managers. Each fix is stored in last_ even when locating is not allowed, but is handed only to
 * updating managers, and only while it is allowed. A status change reaches every manager. When
 * locating turns from forbidden to allowed, the stored fix is handed out again.
 */
#include "platform/location/LocationSource.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/location/GpxTrack.h"
#include "platform/location/LocationManager.h"
#include "platform/location/TrackReplay.h"

namespace platform::location {
namespace {

// A fix at the coordinate (and elevation, when known), stamped with the main run loop's clock.
Location fixAt(map::Coordinate coordinate, std::optional<double> elevation) {
  constexpr double kAccuracy = LocationSource::kFixAccuracyMeters;
  // Without an elevation the altitude is 0 and the vertical accuracy is unknown; the horizontal
  // accuracy is always the fixed constant.
  return Location(coordinate, elevation.value_or(0), kAccuracy,
                  elevation ? kAccuracy : Location::kUnknown, Location::kUnknown,
                  Location::kUnknown, RunLoop::main().now());
}

}  // namespace

LocationSource& LocationSource::shared() {
  // Never destroyed: managers held by other process-wide objects may outlive any static.
  static LocationSource* const source = new LocationSource();
  return *source;
}

LocationSource::LocationSource() = default;
LocationSource::~LocationSource() = default;

void LocationSource::setPosition(double latitude, double longitude) {
  setLocation(fixAt({latitude, longitude}, std::nullopt));
}

void LocationSource::setLocation(const Location& fix) {
  last_ = fix;
  if (!allowsLocating()) return;
  for (LocationManager* manager : managers_) {
    if (manager->isUpdatingLocation()) manager->takeFix(fix);
  }
}

void LocationSource::fail(const LocationError& error) {
  for (LocationManager* manager : managers_) {
    // Failures go out whether or not locating is allowed.
    if (manager->isUpdatingLocation()) manager->takeFailure(error);
  }
}

void LocationSource::setServicesEnabled(bool enabled) {
  // Read before the change, so that resumeIfNowAllowed can compare the state before and after.
  const bool wasAllowed = allowsLocating();
  services_enabled_ = enabled;
  resumeIfNowAllowed(wasAllowed);
}

void LocationSource::setAuthorization(AuthorizationStatus status) {
  // Setting the same status again returns here, so delegates never hear a change that did not
  // happen.
  if (status == authorization_) return;
  const bool wasAllowed = allowsLocating();
  authorization_ = status;
  for (LocationManager* manager : managers_) manager->takeAuthorizationStatus(status);
  resumeIfNowAllowed(wasAllowed);
}

bool LocationSource::allowsLocating() const {
  return services_enabled_ && isAuthorized(authorization_);
}

bool LocationSource::replayGpx(const std::filesystem::path& path, double speedFactor) {
  stopReplay();
  // The running replay is stopped even when this call then fails. The negated comparison also
  // rejects NaN, and isfinite rejects infinity.
  if (!(speedFactor > 0) || !std::isfinite(speedFactor)) return false;
  std::optional<GpxTrack> track = GpxTrack::load(path);
  if (!track) return false;
  replay_ = std::make_unique<TrackReplay>(
      std::move(*track), speedFactor,
      [this](const GpxPoint& point) { setLocation(fixAt(point.coordinate, point.elevation)); });
  return true;
}

void LocationSource::stopReplay() {
  replay_.reset();
}

bool LocationSource::isReplaying() const {
  // A finished replay stays held until the next replayGpx, stopReplay or reset.
  return replay_ && !replay_->isFinished();
}

void LocationSource::reset() {
  stopReplay();
  last_.reset();
  // Managers are not told about this return to defaults.
  services_enabled_ = true;
  authorization_ = AuthorizationStatus::NotDetermined;
  answer_ = AuthorizationStatus::AuthorizedAlways;
  always_requests_ = 0;
}

void LocationSource::attach(LocationManager* manager) {
  managers_.push_back(manager);
}

void LocationSource::detach(LocationManager* manager) {
  // Removes every entry for this manager.
  std::erase(managers_, manager);
}

void LocationSource::requestAlwaysAuthorization() {
  ++always_requests_;
  // Only a NotDetermined status changes, through setAuthorization, which notifies every manager.
  if (authorization_ == AuthorizationStatus::NotDetermined) setAuthorization(answer_);
}

void LocationSource::resumeIfNowAllowed(bool wasAllowed) {
  // setLocation checks allowsLocating again. So enabling services while the status is
  // NotDetermined hands out nothing.
  if (!wasAllowed && last_) setLocation(*last_);
}

}  // namespace platform::location
