// VLAMapLocationManager: the location manager on the AMap location and search clients, chosen
// only when "LocationMode" is 1 (nothing in the application sets it). Its fixes come in GCJ-02
// already. Each geocoding request keeps its own closure until its answer comes.
//
//   auto manager = VLAMapLocationManager::create(locationClient, searchClient);
//   manager->reGeocodeWithCoordinate(at, [](GeocodeResults results, auto error) { ... });
//
// The shared manager has no clients, since the service's library is not part of this build: it
// then locates and searches nothing. It is the delegate of both clients. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/location/AMapLocationClient.h"
#include "app/location/AMapSearchClient.h"
#include "app/location/VLBaseLocationManager.h"

class VLAMapLocationManager final : public VLBaseLocationManager,
                                    public AMapLocationClientDelegate,
                                    public AMapSearchDelegate {
 public:
  static constexpr const char* kServiceKeySetting = "AMapServiceKey";

  static std::shared_ptr<VLAMapLocationManager> sharedManager();
  // Drops the shared manager, so the next sharedManager() makes a new one (between tests).
  static void resetSharedManager();
  // Configures the clients: the service key of the settings, itself as delegate, a 200 m
  // distance filter, background updates without pauses, answers in Chinese when the user's
  // first language is a Chinese one and in English otherwise.
  static std::shared_ptr<VLAMapLocationManager> create(
      std::shared_ptr<AMapLocationClient> locationClient,
      std::shared_ptr<AMapSearchClient> searchClient);

  const std::shared_ptr<AMapLocationClient>& aLocationManager() const { return location_client_; }
  const std::shared_ptr<AMapSearchClient>& searchApi() const { return search_client_; }
  // The last fix the location client delivered.
  const std::optional<Location>& lastLocation() const { return last_location_; }

  // Shows the alert when locating is off, and starts the client's updates in any case.
  void startUpdatingLocation() override;
  void stopUpdatingLocation() override;
  // Shows the alert when locating is off, then asks the client for one fix: a fix that comes is
  // kept and posted; none posts nothing.
  void requestOnceLocation() override;
  std::optional<Location> currentLocation() const override { return last_location_; }
  // On failure the closure gets no results and the error.
  void reGeocodeWithCoordinate(platform::map::Coordinate coordinate, GeocodeBlock block) override;
  void coordinateWithAddress(const std::string& address, const std::string& city,
                             GeocodeBlock block) override;
  // Without a city, the city code of the current city.
  void searchAddressWithKeywords(const std::string& keywords, const std::string& city,
                                 TipsBlock block) override;

  void didUpdateLocation(AMapLocationClient& client, const Location& location) override;
  void didFailWithError(AMapLocationClient& client, const LocationError& error) override;

  void onReGeocodeSearchDone(const ReGeocodeSearchRequest& request,
                             const ReGeocodeRecord& reGeocode) override;
  void onGeocodeSearchDone(const GeocodeSearchRequest& request,
                           const std::vector<GeocodeRecord>& geocodes) override;
  void onInputTipsSearchDone(const InputTipsSearchRequest& request,
                             const std::vector<InputTip>& tips) override;
  void searchRequestDidFail(SearchRequestId request, const LocationError& error) override;

 private:
  VLAMapLocationManager(std::shared_ptr<AMapLocationClient> locationClient,
                        std::shared_ptr<AMapSearchClient> searchClient);
  void configureClients();

  std::shared_ptr<AMapLocationClient> location_client_;
  std::shared_ptr<AMapSearchClient> search_client_;
  std::optional<Location> last_location_;
  SearchRequestId last_request_ = 0;
  std::map<SearchRequestId, GeocodeBlock> geocode_blocks_;
  std::map<SearchRequestId, TipsBlock> tip_search_blocks_;
};
