/*
 * Turns a position or an address text into placemarks with one GET request to the geocoding
 * service. The public calls go through ask(), which checks the busy flag and the service address
 * and then hands the request to the transport. The transport's callback reaches answer(), which
 * turns the reply or the transport error into placemarks or a LocationError. Errors found before
 * sending go through failSoon(). Both callbacks check a weak pointer to alive_, so one that
 * arrives after the geocoder is gone does nothing.
 */
#include "platform/location/Geocoder.h"

#include <string>
#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransport.h"

namespace platform::location {
namespace {

constexpr std::string_view kAddressSetting = "GeocoderAddress";

// A text member, or a number's text (a postal code may come as one); empty otherwise.
std::string textOf(const Value& member) {
  // description() gives the platform text form, so a postal code sent as the number 2000.0 becomes
  // "2000", and a bool becomes "1" or "0".
  return member.isText() || member.isNumber() ? member.description() : std::string();
}

std::optional<Placemark> placemarkOf(const Value& entry) {
  const Value& latitude = entry["latitude"];
  const Value& longitude = entry["longitude"];
  // Bools pass isNumber() too. A missing coordinate rejects the entry, while missing text members
  // just become empty.
  if (!latitude.isNumber() || !longitude.isNumber()) return std::nullopt;
  return Placemark{
      .name = textOf(entry["name"]),
      .thoroughfare = textOf(entry["thoroughfare"]),
      .subThoroughfare = textOf(entry["subThoroughfare"]),
      .locality = textOf(entry["locality"]),
      .subLocality = textOf(entry["subLocality"]),
      .administrativeArea = textOf(entry["administrativeArea"]),
      .country = textOf(entry["country"]),
      .postalCode = textOf(entry["postalCode"]),
      .formattedAddress = textOf(entry["formattedAddress"]),
      .location = Location({latitude.doubleValue(), longitude.doubleValue()}),
  };
}

// The placemarks of a reply; none when the reply is not of the protocol's shape.
std::optional<std::vector<Placemark>> placemarksOf(const Value& reply) {
  const Value& entries = reply["placemarks"];
  // An empty list passes and yields no placemark, which answer() reports as GeocodeFoundNoResult.
  if (!entries.isList()) return std::nullopt;
  std::vector<Placemark> placemarks;
  for (const Value& entry : entries.list()) {
    std::optional<Placemark> placemark = placemarkOf(entry);
    // One bad entry rejects the whole reply instead of being skipped.
    if (!placemark) return std::nullopt;
    placemarks.push_back(std::move(*placemark));
  }
  return placemarks;
}

LocationError networkError(std::string message) {
  return LocationError(LocationErrorCode::Network, std::move(message));
}

}  // namespace

Geocoder::Geocoder() : Geocoder(std::make_shared<CurlTransport>()) {}

Geocoder::Geocoder(std::shared_ptr<HttpTransport> transport) : transport_(std::move(transport)) {}

void Geocoder::reverseGeocodeLocation(const Location& location, Completion completion) {
  const map::Coordinate at = location.coordinate();
  ask("reverse", {{"lat", at.latitude}, {"lon", at.longitude}}, std::move(completion));
}

void Geocoder::geocodeAddressString(std::string_view address, Completion completion) {
  ask("search", {{"q", address}}, std::move(completion));
}

void Geocoder::ask(std::string_view path, Dictionary query, Completion completion) {
  // Fails the new request without touching in_flight_, so the request already sent still gets its
  // answer.
  if (in_flight_) {
    failSoon(LocationError(LocationErrorCode::GeocoderBusy, "a request is in flight"),
             std::move(completion));
    return;
  }
  // A missing or non-text setting reads as empty text and gives a Network error.
  std::string base = Bundle::setting(kAddressSetting).text();
  if (base.empty()) {
    failSoon(networkError("no geocoding service is set"), std::move(completion));
    return;
  }
  // Example: a base of "geo" gives "geo/reverse".
  if (!base.ends_with('/')) base += '/';
  // Set only after every check has passed, so an early failure does not leave the geocoder marked
  // busy.
  in_flight_ = true;
  transport_->send(
      {.method = "GET", .url = base + std::string(path), .form = std::move(query)},
      [this, alive = std::weak_ptr<const bool>(alive_), completion = std::move(completion)](
          Value reply, std::optional<TransportError> error) {
        // alive_ dies with the geocoder, so an expired pointer means `this` dangles.
        if (!alive.expired()) answer(reply, error, completion);
      });
}

void Geocoder::answer(const Value& reply, const std::optional<TransportError>& error,
                      const Completion& completion) {
  // Cleared before the completion runs, so the completion may start the next request without
  // getting GeocoderBusy.
  in_flight_ = false;
  if (!completion) return;
  if (error) {
    completion({}, networkError(error->kind == TransportError::Kind::Connection
                                    ? "the geocoding service cannot be reached"
                                    : "the geocoding service failed"));
    return;
  }
  std::optional<std::vector<Placemark>> placemarks = placemarksOf(reply);
  if (!placemarks) {
    completion({}, networkError("the geocoding service's reply is malformed"));
  } else if (placemarks->empty()) {
    completion({}, LocationError(LocationErrorCode::GeocodeFoundNoResult, "no place found"));
  } else {
    completion(std::move(*placemarks), std::nullopt);
  }
}

void Geocoder::failSoon(LocationError error, Completion completion) {
  if (!completion) return;
  // Posted, not called, so the completion never runs inside the caller's own request call.
  RunLoop::main().post([alive = std::weak_ptr<const bool>(alive_), error = std::move(error),
                        completion = std::move(completion)] {
    if (!alive.expired()) completion({}, error);
  });
}

}  // namespace platform::location
