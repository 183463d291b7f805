// Placemark: one answer of the Geocoder, a place with its address parts. An empty text is a part
// the service did not give.
//
//   geocoder.reverseGeocodeLocation(fix, [](std::vector<Placemark> found, auto error) {
//     if (!error) show(found[0].locality.empty() ? found[0].administrativeArea :
//     found[0].locality);
//   });
//
// A plain value; any thread.
#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "platform/location/Location.h"

namespace platform::location {

struct Placemark {
  std::string name;                // "测试地址"
  std::string thoroughfare;        // street
  std::string subThoroughfare;     // street number
  std::string locality;            // city
  std::string subLocality;         // district
  std::string administrativeArea;  // province
  std::string country;
  std::string postalCode;
  std::string formattedAddress;  // the whole address on one line
  Location location;             // where the place is

  // The address parts under the address book's keys ("Name", "Thoroughfare", "SubThoroughfare",
  // "City", "SubLocality", "State", "Country", "ZIP", "FormattedAddressLines" as a list of one
  // line), given parts only.
  Dictionary addressDictionary() const;

  bool operator==(const Placemark&) const = default;
};

}  // namespace platform::location
