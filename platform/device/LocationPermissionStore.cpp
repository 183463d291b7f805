#include "platform/device/LocationPermissionStore.h"

#include <fstream>

#include "platform/location/LocationSource.h"

namespace platform::device {

using location::AuthorizationStatus;
using location::LocationSource;

void LocationPermissionStore::restore() const {
  std::ifstream file(file_);
  int stored = 0;
  if (!(file >> stored)) return;
  if (stored <= static_cast<int>(AuthorizationStatus::NotDetermined) ||
      stored > static_cast<int>(AuthorizationStatus::AuthorizedWhenInUse)) {
    return;
  }
  LocationSource::shared().setAuthorization(static_cast<AuthorizationStatus>(stored));
}

void LocationPermissionStore::save() const {
  const AuthorizationStatus status = LocationSource::shared().authorization();
  if (status == AuthorizationStatus::NotDetermined) return;
  std::ofstream(file_) << static_cast<int>(status) << '\n';
}

}  // namespace platform::device
