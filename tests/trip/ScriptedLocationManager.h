// ScriptedLocationManager: a location manager a test drives: it counts the requests to locate,
// hands out the fix the test sets, and keeps each reverse-geocoding request until the test answers
// it (with an address, with no result, or with an error).
//
//   auto locations = ScriptedLocationManager::create();
//   VLBaseLocationManager::overrideSharedInstance(locations);
//   screen->okClick();
//   locations->answer(0, "上海市黄浦区人民广场");
//
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/location/VLBaseLocationManager.h"

namespace trip::test {

class ScriptedLocationManager final : public VLBaseLocationManager {
 public:
  struct GeocodeRequest {
    platform::map::Coordinate coordinate;
    GeocodeBlock block;
  };

  static std::shared_ptr<ScriptedLocationManager> create() {
    return std::shared_ptr<ScriptedLocationManager>(new ScriptedLocationManager());
  }

  void startUpdatingLocation() override { ++starts; }
  void requestOnceLocation() override { ++onceRequests; }
  std::optional<Location> currentLocation() const override { return current; }
  void reGeocodeWithCoordinate(platform::map::Coordinate coordinate, GeocodeBlock block) override {
    geocodes.push_back({coordinate, std::move(block)});
  }

  // Answers the geocoding request with one result of that address.
  void answer(std::size_t index, const std::string& address) {
    ReGeocodeRecord record;
    record.formattedAddress = address;
    run(index, {VLGeocodeResult::geocodeResultWithGeocode(record, std::nullopt)}, std::nullopt);
  }
  void answerWithoutResult(std::size_t index) { run(index, {}, std::nullopt); }
  void fail(std::size_t index) {
    run(index, {}, LocationError(platform::location::LocationErrorCode::Network));
  }

  int starts = 0;
  int onceRequests = 0;
  std::optional<Location> current;
  std::vector<GeocodeRequest> geocodes;

 private:
  ScriptedLocationManager() = default;

  void run(std::size_t index, GeocodeResults results, std::optional<LocationError> error) {
    const GeocodeBlock block = geocodes.at(index).block;
    if (block) block(std::move(results), std::move(error));
  }
};

}  // namespace trip::test
