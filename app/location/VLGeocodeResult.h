// VLGeocodeResult: one geocoding result, a pair of records: what is at a point (reGeocode) and
// where an address is (geocode); either may be absent. The location managers hand lists of them
// to their geocoding closures.
//
//   manager->reGeocodeWithCoordinate(at, [](GeocodeResults results, auto error) {
//     if (auto address = firstFormattedAddress(results)) show(*address);
//   });
//   auto result = VLGeocodeResult::geocodeResultWithPlacemark(placemark);   // both records
//
// A plain value holder; main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/location/GeocodeRecords.h"
#include "platform/location/Placemark.h"

class VLGeocodeResult final {
 public:
  VLGeocodeResult(std::optional<ReGeocodeRecord> reGeocodeRecord,
                  std::optional<GeocodeRecord> geocodeRecord)
      : reGeocode(std::move(reGeocodeRecord)), geocode(std::move(geocodeRecord)) {}
  // Both records filled from the platform geocoder's placemark.
  explicit VLGeocodeResult(const platform::location::Placemark& placemark);

  static std::shared_ptr<VLGeocodeResult> geocodeResultWithGeocode(
      std::optional<ReGeocodeRecord> reGeocodeRecord, std::optional<GeocodeRecord> geocodeRecord);
  static std::shared_ptr<VLGeocodeResult> geocodeResultWithPlacemark(
      const platform::location::Placemark& placemark);

  std::optional<ReGeocodeRecord> reGeocode;
  std::optional<GeocodeRecord> geocode;
};

using GeocodeResults = std::vector<std::shared_ptr<VLGeocodeResult>>;

// What is at the point as the first result reads it; none without a first result with a reGeocode.
std::optional<std::string> firstFormattedAddress(const GeocodeResults& results);
