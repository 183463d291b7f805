/*
 * Builds geocoding results, mostly by mapping a platform placemark onto both record shapes. The
 * name becomes the formatted address, the administrative area the province, the locality the city,
 * and the sub-thoroughfare and thoroughfare the township and neighbourhood, with the placemark's
 * coordinate as the point. The factories wrap construction in shared pointers for GeocodeResults
 * lists.
 */
#include "app/location/VLGeocodeResult.h"

#include <utility>

using platform::location::Placemark;

namespace {

GeoPoint pointOf(const Placemark& placemark) {
  const platform::map::Coordinate at = placemark.location.coordinate();
  return {at.latitude, at.longitude};
}

GeocodeRecord geocodeOf(const Placemark& placemark) {
  return {
      .formattedAddress = placemark.name,
      .province = placemark.administrativeArea,
      // Municipalities have no locality: their province is the city.
      .city = placemark.locality.empty() ? placemark.administrativeArea : placemark.locality,
      .district = placemark.subLocality,
      .township = placemark.subThoroughfare,
      .neighborhood = placemark.thoroughfare,
      .location = pointOf(placemark),
  };
}

// Unlike geocodeOf, this keeps the locality as it is, so a municipality gets an empty city here.
// The postal code fills the city code, and the point sits in the street number.
ReGeocodeRecord reGeocodeOf(const Placemark& placemark) {
  return {
      .formattedAddress = placemark.name,
      .addressComponent =
          AddressComponent{
              .province = placemark.administrativeArea,
              .city = placemark.locality,
              .district = placemark.subLocality,
              .township = placemark.subThoroughfare,
              .neighborhood = placemark.thoroughfare,
              .cityCode = placemark.postalCode,
              .streetNumber = StreetNumber{.location = pointOf(placemark)},
          },
  };
}

}  // namespace

VLGeocodeResult::VLGeocodeResult(const Placemark& placemark)
    : reGeocode(reGeocodeOf(placemark)), geocode(geocodeOf(placemark)) {}

std::shared_ptr<VLGeocodeResult> VLGeocodeResult::geocodeResultWithGeocode(
    std::optional<ReGeocodeRecord> reGeocodeRecord, std::optional<GeocodeRecord> geocodeRecord) {
  return std::make_shared<VLGeocodeResult>(std::move(reGeocodeRecord), std::move(geocodeRecord));
}

std::shared_ptr<VLGeocodeResult> VLGeocodeResult::geocodeResultWithPlacemark(
    const Placemark& placemark) {
  return std::make_shared<VLGeocodeResult>(placemark);
}

std::optional<std::string> firstFormattedAddress(const GeocodeResults& results) {
  // Guards against an empty list, a null first pointer and an absent record; later results are
  // never consulted, even when the first lacks a reGeocode.
  if (results.empty() || !results.front() || !results.front()->reGeocode) return std::nullopt;
  return results.front()->reGeocode->formattedAddress;
}
