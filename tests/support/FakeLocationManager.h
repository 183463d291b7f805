// FakeLocationManager: a location manager the test drives. It counts the requests to locate,
// hands out the position the test sets, and keeps every reverse-geocoding request until the test
// answers it: with places of formatted addresses, with a place in a city, with no result, or
// with an error. A test puts it in use as the application's code finds the manager in use:
//
//   auto locations = support::FakeLocationManager::create();
//   VLBaseLocationManager::overrideSharedInstance(locations);   // the environment takes it back
//   screen->okClick();
//   locations->answer(0, {"上海市黄浦区人民广场"});
//
// Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/location/VLBaseLocationManager.h"

namespace support {

class FakeLocationManager final : public VLBaseLocationManager {
 public:
  struct GeocodeRequest {
    platform::map::Coordinate coordinate;
    GeocodeBlock block;
  };

  static std::shared_ptr<FakeLocationManager> create() {
    return std::shared_ptr<FakeLocationManager>(new FakeLocationManager());
  }

  void startUpdatingLocation() override { ++starts; }
  void requestOnceLocation() override { ++onceRequests; }
  std::optional<Location> currentLocation() const override { return current; }
  void reGeocodeWithCoordinate(platform::map::Coordinate coordinate, GeocodeBlock block) override {
    geocodes.push_back({coordinate, std::move(block)});
  }

  // The coordinates of the geocoding requests, oldest first.
  std::vector<platform::map::Coordinate> asked() const {
    std::vector<platform::map::Coordinate> coordinates;
    for (const GeocodeRequest& request : geocodes) coordinates.push_back(request.coordinate);
    return coordinates;
  }

  // Answers the geocoding request with one place per formatted address (none: no result).
  void answer(std::size_t index, const std::vector<std::string>& addresses) {
    GeocodeResults results;
    for (const std::string& address : addresses) {
      results.push_back(VLGeocodeResult::geocodeResultWithGeocode(
          ReGeocodeRecord{.formattedAddress = address}, std::nullopt));
    }
    run(index, std::move(results), std::nullopt);
  }
  // Answers the geocoding request with one place whose address lies in the city.
  void answerCity(std::size_t index, const std::string& city) {
    run(index,
        {VLGeocodeResult::geocodeResultWithGeocode(
            ReGeocodeRecord{.addressComponent = AddressComponent{.city = city}}, std::nullopt)},
        std::nullopt);
  }
  // Ends the geocoding request with no result and the error.
  void fail(std::size_t index,
            LocationError error = LocationError(platform::location::LocationErrorCode::Network)) {
    run(index, {}, std::move(error));
  }

  int starts = 0;
  int onceRequests = 0;
  // What currentLocation() gives; none until the test sets one.
  std::optional<Location> current;
  std::vector<GeocodeRequest> geocodes;

 private:
  FakeLocationManager() = default;

  void run(std::size_t index, GeocodeResults results, std::optional<LocationError> error) {
    if (index >= geocodes.size()) {
      ADD_FAILURE() << "no geocoding request " << index;
      return;
    }
    // A copy: what the block does may ask again and move the requests.
    const GeocodeBlock block = geocodes[index].block;
    if (block) block(std::move(results), std::move(error));
  }
};

}  // namespace support
