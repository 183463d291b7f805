// GeocodeRecords: the value records of a geocoding answer, in the map search service's
// vocabulary: a geographic point, a street number, an address component, a reverse-geocode record
// (what is at a point), a geocode record (where an address is) and an input tip (a suggestion for
// typed keywords). The platform geocoder's answers are carried in the same records
// (VLGeocodeResult). An empty text is a part the answer did not give.
//
//   const ReGeocodeRecord& found = *results[0]->reGeocode;
//   show(found.formattedAddress, found.addressComponent ? found.addressComponent->city : "");
//
// Plain values; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Degrees.
struct GeoPoint {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const GeoPoint&) const = default;
};

// A named place near an answer: a road, a road intersection, a point of interest or a business
// area. Nothing in the application reads them; they travel with the records.
struct PlaceRecord {
  std::string name = {};
  std::optional<GeoPoint> location = {};
  bool operator==(const PlaceRecord&) const = default;
};

struct StreetNumber {
  std::string street = {};
  std::string number = {};
  std::optional<GeoPoint> location = {};
  double distance = 0;  // metres from the point asked about
  std::string direction = {};
  bool operator==(const StreetNumber&) const = default;
};

struct AddressComponent {
  std::string province = {};
  std::string city = {};
  std::string district = {};
  std::string township = {};
  std::string neighborhood = {};
  std::string building = {};
  std::string cityCode = {};
  std::string areaCode = {};
  std::optional<StreetNumber> streetNumber = {};
  std::vector<PlaceRecord> businessAreas = {};
  bool operator==(const AddressComponent&) const = default;
};

struct ReGeocodeRecord {
  std::string formattedAddress = {};
  std::optional<AddressComponent> addressComponent = {};
  std::vector<PlaceRecord> roads = {};
  std::vector<PlaceRecord> roadIntersections = {};
  std::vector<PlaceRecord> pointsOfInterest = {};
  bool operator==(const ReGeocodeRecord&) const = default;
};

struct GeocodeRecord {
  std::string formattedAddress = {};
  std::string province = {};
  std::string city = {};
  std::string cityCode = {};
  std::string district = {};
  std::string township = {};
  std::string neighborhood = {};
  std::string building = {};
  std::string areaCode = {};
  std::optional<GeoPoint> location = {};
  std::string level = {};
  bool operator==(const GeocodeRecord&) const = default;
};

struct InputTip {
  std::string name = {};
  std::string district = {};
  std::string areaCode = {};
  std::optional<GeoPoint> location = {};
  bool operator==(const InputTip&) const = default;
};
