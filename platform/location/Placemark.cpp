/*
 * Builds a Placemark's address-book dictionary.
 */
#include "platform/location/Placemark.h"

namespace platform::location {

Dictionary Placemark::addressDictionary() const {
  Dictionary address;
  // A part with empty text is left out, so a missing key, not an empty value, marks a part the
  // service did not give.
  const auto add = [&address](std::string_view key, const std::string& part) {
    if (!part.empty()) address.set(key, part);
  };
  add("Name", name);
  add("Thoroughfare", thoroughfare);
  add("SubThoroughfare", subThoroughfare);
  add("City", locality);
  add("SubLocality", subLocality);
  add("State", administrativeArea);
  add("Country", country);
  add("ZIP", postalCode);
  // The one-line formatted address becomes a list of one item.
  if (!formattedAddress.empty()) address.set("FormattedAddressLines", List{formattedAddress});
  return address;
}

}  // namespace platform::location
