// AuthorizationStatus: whether the user lets the application locate the device, in the
// platform's order (a status above Denied allows locating).
//
//   if (isAuthorized(LocationManager::authorizationStatus())) manager.startUpdatingLocation();
//
// Plain values; any thread.
#pragma once

namespace platform::location {

enum class AuthorizationStatus {
  NotDetermined = 0,  // the user has not been asked yet
  Restricted = 1,     // locating is not allowed on this device at all
  Denied = 2,
  AuthorizedAlways = 3,
  AuthorizedWhenInUse = 4,
};

constexpr bool isAuthorized(AuthorizationStatus status) {
  return status == AuthorizationStatus::AuthorizedAlways ||
         status == AuthorizationStatus::AuthorizedWhenInUse;
}

}  // namespace platform::location
