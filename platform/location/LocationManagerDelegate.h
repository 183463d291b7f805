// LocationManagerDelegate: what a LocationManager tells the object that listens to it. Every
// call arrives on the main queue, never from inside the call that caused it. A manager holds its
// delegate weakly.
//
//   class Tracker final : public LocationManagerDelegate {
//     void didUpdateLocations(LocationManager&, const std::vector<Location>& fixes) override;
//   };
//   manager.setDelegate(tracker);   // a shared_ptr<Tracker> the caller keeps
//
// Main thread only.
#pragma once

#include <vector>

#include "platform/location/AuthorizationStatus.h"
#include "platform/location/Location.h"
#include "platform/location/LocationError.h"

namespace platform::location {

class LocationManager;

class LocationManagerDelegate {
 public:
  virtual ~LocationManagerDelegate() = default;

  // New fixes, oldest first.
  virtual void didUpdateLocations(LocationManager&, const std::vector<Location>&) {}
  // No fix could be had; updates go on unless the caller stops them.
  virtual void didFailWithError(LocationManager&, const LocationError&) {}
  virtual void didChangeAuthorizationStatus(LocationManager&, AuthorizationStatus) {}
};

}  // namespace platform::location
