// AMapLocationClient: what the map-service manager needs of the AMap location client, and what
// the client tells its delegate. Its fixes are already in GCJ-02.
//
//   client->setServiceKey(key);
//   client->setDelegate(manager);                 // held weakly
//   client->setDistanceFilter(200.0);
//   client->startUpdatingLocation();              // manager->didUpdateLocation(...) per fix
//   client->requestLocationWithReGeocode(true, [](auto fix, auto reGeocode, auto error) { ... });
//
// The service's own library implements it; tests use a fake. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/location/GeocodeRecords.h"
#include "platform/location/Location.h"
#include "platform/location/LocationError.h"

class AMapLocationClient;

class AMapLocationClientDelegate {
 public:
  virtual ~AMapLocationClientDelegate() = default;
  virtual void didUpdateLocation(AMapLocationClient& client,
                                 const platform::location::Location& location) = 0;
  virtual void didFailWithError(AMapLocationClient& client,
                                const platform::location::LocationError& error) = 0;
};

class AMapLocationClient {
 public:
  // One fix: the fix (none when the client found none), what is there (when asked for and
  // found) and the error, if any.
  using OnceCompletion =
      std::function<void(std::optional<platform::location::Location> location,
                         std::optional<ReGeocodeRecord> reGeocode,
                         std::optional<platform::location::LocationError> error)>;

  virtual ~AMapLocationClient() = default;

  virtual void setServiceKey(const std::string& key) = 0;
  virtual void setDelegate(std::weak_ptr<AMapLocationClientDelegate> delegate) = 0;
  virtual void setDistanceFilter(double metres) = 0;
  virtual void setPausesLocationUpdatesAutomatically(bool pauses) = 0;
  virtual void setAllowsBackgroundLocationUpdates(bool allows) = 0;
  virtual void startUpdatingLocation() = 0;
  virtual void stopUpdatingLocation() = 0;
  virtual void requestLocationWithReGeocode(bool withReGeocode, OnceCompletion completion) = 0;
};
