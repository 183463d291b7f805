/*
 * Checks how VLGeocodeResult turns one platform Placemark into its two optional records, geocode
 * and reGeocode. One fixture placemark for a Shanghai street address feeds both tests. The first
 * test compares every field of both records, and the second clears the locality to see how each
 * record picks its city.
 */
#include "app/location/VLGeocodeResult.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

using platform::location::Location;
using platform::location::Placemark;

// Most fields hold distinct text, so a field copied into the wrong place shows up. locality "上海市"
// and administrativeArea "上海" differ on purpose, which lets the second test tell which one became
// the city.
Placemark nanjingRoad() {
  return Placemark{.name = "南京东路100号",
                   .thoroughfare = "南京东路",
                   .subThoroughfare = "100号",
                   .locality = "上海市",
                   .subLocality = "黄浦区",
                   .administrativeArea = "上海",
                   .country = "中国",
                   .postalCode = "200001",
                   .formattedAddress = "中国上海市黄浦区南京东路100号",
                   .location = Location({31.2304, 121.4737})};
}

TEST(VLGeocodeResultTest, APlacemarkFillsBothRecordsFieldByField) {
  const auto result = VLGeocodeResult::geocodeResultWithPlacemark(nanjingRoad());

  ASSERT_TRUE(result->geocode.has_value());
  // Traced mapping: name, not the placemark's formattedAddress, becomes formattedAddress.
  // subThoroughfare becomes township and thoroughfare becomes neighborhood. In the reGeocode
  // record, postalCode becomes cityCode and the location becomes the street number's location.
  // country and the placemark's formattedAddress appear in neither record.
  EXPECT_EQ(*result->geocode, (GeocodeRecord{.formattedAddress = "南京东路100号",
                                             .province = "上海",
                                             .city = "上海市",
                                             .district = "黄浦区",
                                             .township = "100号",
                                             .neighborhood = "南京东路",
                                             .location = GeoPoint{31.2304, 121.4737}}));
  ASSERT_TRUE(result->reGeocode.has_value());
  EXPECT_EQ(
      *result->reGeocode,
      (ReGeocodeRecord{.formattedAddress = "南京东路100号",
                       .addressComponent = AddressComponent{
                           .province = "上海",
                           .city = "上海市",
                           .district = "黄浦区",
                           .township = "100号",
                           .neighborhood = "南京东路",
                           .cityCode = "200001",
                           .streetNumber = StreetNumber{.location = GeoPoint{31.2304, 121.4737}},
                       }}));
}

TEST(VLGeocodeResultTest, WithoutALocalityOnlyTheGeocodeRecordFallsBackToTheProvince) {
  Placemark municipality = nanjingRoad();
  municipality.locality.clear();

  // Built with the constructor rather than the factory. With the locality empty, the geocode city
  // falls back to administrativeArea "上海", while the reGeocode city stays empty.
  const VLGeocodeResult result(municipality);
  EXPECT_EQ(result.geocode->city, "上海");
  EXPECT_EQ(result.reGeocode->addressComponent->city, "");
}

}  // namespace
}  // namespace app::test
