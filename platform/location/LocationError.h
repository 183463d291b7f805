// LocationError: why the location layer could not give a position or an address. It is an Object
// so that it can travel in a Value (a notification's user info).
//
//   manager.delegate ... didFailWithError(manager, LocationError(LocationErrorCode::Denied));
//   if (error->code() == LocationErrorCode::GeocoderBusy) retryLater();
//
// A plain value; any thread.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>

#include "platform/foundation/Value.h"

namespace platform::location {

enum class LocationErrorCode {
  LocationUnknown = 0,       // no position can be had just now; updates go on
  Denied = 1,                // location services are off or the application is not allowed
  Network = 2,               // the geocoding service could not be reached or answered nonsense
  GeocodeFoundNoResult = 8,  // the geocoding service knows no place for the request
  GeocoderBusy = 100,        // the geocoder already has a request in flight
};

class LocationError final : public Object {
 public:
  explicit LocationError(LocationErrorCode code, std::string message = {})
      : code_(code), message_(std::move(message)) {}

  LocationErrorCode code() const { return code_; }
  const std::string& message() const { return message_; }

  // "LocationError 2 (cannot reach the geocoding service)".
  std::string description() const override;

  bool operator==(const LocationError& other) const {
    return code_ == other.code_ && message_ == other.message_;
  }

 private:
  LocationErrorCode code_;
  std::string message_;
};

std::ostream& operator<<(std::ostream& out, const LocationError& error);

}  // namespace platform::location
