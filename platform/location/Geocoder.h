// Geocoder: addresses for positions and positions for addresses, asked of the geocoding web
// service at the address in the "GeocoderAddress" setting (read at each request).
//
//   Geocoder geocoder;   // a CurlTransport of its own; tests pass a FakeTransport
//   geocoder.reverseGeocodeLocation(fix, [](std::vector<Placemark> found,
//                                           std::optional<LocationError> error) { ... });
//
// The service speaks a small JSON protocol over GET:
//   <address>reverse?lat=31.2304&lon=121.4737
//   <address>search?q=<the address text>
// and answers {"placemarks": [{"name", "thoroughfare", "subThoroughfare", "locality",
// "subLocality", "administrativeArea", "country", "postalCode", "formattedAddress" (texts, any
// may be missing), "latitude", "longitude" (numbers)}, ...]}.
//
// The completion always runs on a later pass of the main queue, with the placemarks in the
// service's order and no error, or with no placemark and an error: Network when no service is
// set, it cannot be reached, or its reply is not of the shape above; GeocodeFoundNoResult when it
// knows no place. A geocoder asks one question at a time: a request made while another is in
// flight fails at once with GeocoderBusy and leaves the first alone. A geocoder destroyed before
// the answer comes drops the completion.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/location/Location.h"
#include "platform/location/LocationError.h"
#include "platform/location/Placemark.h"
#include "platform/net/HttpTransport.h"

namespace platform::location {

class Geocoder final {
 public:
  using Completion =
      std::function<void(std::vector<Placemark> placemarks, std::optional<LocationError> error)>;

  Geocoder();
  explicit Geocoder(std::shared_ptr<HttpTransport> transport);
  Geocoder(const Geocoder&) = delete;
  Geocoder& operator=(const Geocoder&) = delete;

  void reverseGeocodeLocation(const Location& location, Completion completion);
  void geocodeAddressString(std::string_view address, Completion completion);
  bool isGeocoding() const { return in_flight_; }

 private:
  void ask(std::string_view path, Dictionary query, Completion completion);
  void answer(const Value& reply, const std::optional<TransportError>& error,
              const Completion& completion);
  // Runs the completion with the error on a later pass of the main queue.
  void failSoon(LocationError error, Completion completion);

  std::shared_ptr<HttpTransport> transport_;
  bool in_flight_ = false;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace platform::location
