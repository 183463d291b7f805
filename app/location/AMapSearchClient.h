// AMapSearchClient: what the map-service manager needs of the AMap search client: reverse
// geocoding, geocoding and input tips, each answered through the delegate with the request it
// answers (requests carry the id their sender gave them).
//
//   client->setServiceKey(key);
//   client->setDelegate(manager);                       // held weakly
//   client->reGeocodeSearch({.id = 7, .location = {31.23, 121.47}, .requireExtension = true});
//   // later: manager->onReGeocodeSearchDone(request, record), or searchRequestDidFail(7, error)
//
// The service's own library implements it; tests use a fake. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/location/GeocodeRecords.h"
#include "platform/location/LocationError.h"

using SearchRequestId = std::uint64_t;

struct ReGeocodeSearchRequest {
  SearchRequestId id = 0;
  GeoPoint location = {};
  bool requireExtension = false;  // roads, intersections and points of interest too
};

struct GeocodeSearchRequest {
  SearchRequestId id = 0;
  std::string address = {};
  std::string city = {};
};

struct InputTipsSearchRequest {
  SearchRequestId id = 0;
  std::string keywords = {};
  std::string city = {};
};

enum class SearchLanguage { Chinese, English };

class AMapSearchDelegate {
 public:
  virtual ~AMapSearchDelegate() = default;
  virtual void onReGeocodeSearchDone(const ReGeocodeSearchRequest& request,
                                     const ReGeocodeRecord& reGeocode) = 0;
  virtual void onGeocodeSearchDone(const GeocodeSearchRequest& request,
                                   const std::vector<GeocodeRecord>& geocodes) = 0;
  virtual void onInputTipsSearchDone(const InputTipsSearchRequest& request,
                                     const std::vector<InputTip>& tips) = 0;
  virtual void searchRequestDidFail(SearchRequestId request,
                                    const platform::location::LocationError& error) = 0;
};

class AMapSearchClient {
 public:
  virtual ~AMapSearchClient() = default;

  virtual void setServiceKey(const std::string& key) = 0;
  virtual void setDelegate(std::weak_ptr<AMapSearchDelegate> delegate) = 0;
  virtual void setLanguage(SearchLanguage language) = 0;
  virtual void reGeocodeSearch(const ReGeocodeSearchRequest& request) = 0;
  virtual void geocodeSearch(const GeocodeSearchRequest& request) = 0;
  virtual void inputTipsSearch(const InputTipsSearchRequest& request) = 0;
};
