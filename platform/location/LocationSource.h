// LocationSource: the device's position provider, one per process, shared by every
// LocationManager. The device's `position` command, a replayed GPX track and the tests drive it;
// it also holds the device's location permissions.
//
//   LocationSource& source = LocationSource::shared();
//   device.onPosition = [&](double lat, double lon) { source.setPosition(lat, lon); };
//   source.replayGpx("drive.gpx", 10.0);                  // ten times real speed
//   source.setAuthorizationAnswer(AuthorizationStatus::Denied);   // how the user answers
//   source.fail(LocationError(LocationErrorCode::LocationUnknown));
//
// Tests drive it directly (and reset() it between tests): it is the scripted fake too.
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/location/AuthorizationStatus.h"
#include "platform/location/Location.h"
#include "platform/location/LocationError.h"

namespace platform::location {

class LocationManager;
class TrackReplay;

class LocationSource final {
 public:
  // How accurate the fixes this source makes from bare coordinates claim to be, in metres.
  static constexpr double kFixAccuracyMeters = 5.0;

  static LocationSource& shared();

  LocationSource(const LocationSource&) = delete;
  LocationSource& operator=(const LocationSource&) = delete;

  // A new fix at the coordinate, stamped with the main run loop's clock.
  void setPosition(double latitude, double longitude);
  // A new fix as given.
  void setLocation(const Location& fix);
  // Every updating manager reports the failure.
  void fail(const LocationError& error);
  // The last fix, whether or not anybody was allowed to see it.
  const std::optional<Location>& lastLocation() const { return last_; }

  bool servicesEnabled() const { return services_enabled_; }
  void setServicesEnabled(bool enabled);
  AuthorizationStatus authorization() const { return authorization_; }
  // Managers' delegates hear the change, when it is one.
  void setAuthorization(AuthorizationStatus status);
  // What the user answers to the next request for authorisation; AuthorizedAlways by default.
  void setAuthorizationAnswer(AuthorizationStatus answer) { answer_ = answer; }
  int alwaysAuthorizationRequests() const { return always_requests_; }
  // Services enabled and the application authorised.
  bool allowsLocating() const;

  // Replays the points (<trkpt>, <wpt>, <rtept>) of a GPX file at `speedFactor` times their pace
  // on the main run loop's clock, the first on the next pass; see GpxTrack::replayOffsets. A
  // replay already running is stopped first. False, and nothing replays, when the file cannot be
  // read, holds no point or the factor is not above zero.
  bool replayGpx(const std::filesystem::path& path, double speedFactor = 1.0);
  void stopReplay();
  bool isReplaying() const;

  // Back to a fresh device: no fix, no replay, services on, status not determined, requests
  // answered with AuthorizedAlways, no request counted. Managers stay attached.
  void reset();

 private:
  friend class LocationManager;
  LocationSource();
  ~LocationSource();

  void attach(LocationManager* manager);
  void detach(LocationManager* manager);
  void requestAlwaysAuthorization();
  // Hands the last fix to the updating managers when locating has just become allowed.
  void resumeIfNowAllowed(bool wasAllowed);

  std::vector<LocationManager*> managers_;
  std::optional<Location> last_;
  bool services_enabled_ = true;
  AuthorizationStatus authorization_ = AuthorizationStatus::NotDetermined;
  AuthorizationStatus answer_ = AuthorizationStatus::AuthorizedAlways;
  int always_requests_ = 0;
  std::unique_ptr<TrackReplay> replay_;
};

}  // namespace platform::location
