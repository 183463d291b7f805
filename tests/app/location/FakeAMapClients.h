// FakeAMapClients: the AMap location and search clients for tests. They record how they were
// configured and what they were asked, and let the test answer as the service would: fixes and
// failures to the location delegate, one-shot fixes to their completions, search answers and
// failures to the search delegate, in any order.
//
//   auto search = std::make_shared<FakeAMapSearchClient>();
//   manager->reGeocodeWithCoordinate(at, block);
//   search->answer(search->reGeocodes.at(0), ReGeocodeRecord{.formattedAddress = "人民广场"});
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/location/AMapLocationClient.h"
#include "app/location/AMapSearchClient.h"

namespace app::test {

// Each configuration override only stores its argument in the public field beside it, so a test
// reads back exactly what the manager under test set. No setter does anything else, and start and
// stop only flip updating.
class FakeAMapLocationClient final : public AMapLocationClient {
 public:
  void setServiceKey(const std::string& key) override { serviceKey = key; }
  void setDelegate(std::weak_ptr<AMapLocationClientDelegate> d) override { delegate = d; }
  void setDistanceFilter(double metres) override { distanceFilter = metres; }
  void setPausesLocationUpdatesAutomatically(bool pauses) override { pausesAutomatically = pauses; }
  void setAllowsBackgroundLocationUpdates(bool allows) override { allowsBackground = allows; }
  void startUpdatingLocation() override { updating = true; }
  void stopUpdatingLocation() override { updating = false; }
  // One-shot requests are queued, not answered. The flag and the completion go to parallel vectors
  // at the same index, so a test calls onceCompletions[i] itself to answer request i, in any order
  // or not at all.
  void requestLocationWithReGeocode(bool withReGeocode, OnceCompletion completion) override {
    onceWithReGeocode.push_back(withReGeocode);
    onceCompletions.push_back(std::move(completion));
  }

  // Delivery goes through the weak delegate. If it has expired or was never set, the fix is
  // dropped silently and the test does not fail here.
  void deliver(const platform::location::Location& fix) {
    if (auto listener = delegate.lock()) listener->didUpdateLocation(*this, fix);
  }
  void fail(const platform::location::LocationError& error) {
    if (auto listener = delegate.lock()) listener->didFailWithError(*this, error);
  }

  std::string serviceKey;
  std::weak_ptr<AMapLocationClientDelegate> delegate;
  double distanceFilter = 0;
  // These start as true and false, the opposite of what the manager is expected to set, so a test
  // that sees false and true knows the manager set them.
  bool pausesAutomatically = true;
  bool allowsBackground = false;
  bool updating = false;
  std::vector<bool> onceWithReGeocode;
  std::vector<OnceCompletion> onceCompletions;
};

class FakeAMapSearchClient final : public AMapSearchClient {
 public:
  void setServiceKey(const std::string& key) override { serviceKey = key; }
  void setDelegate(std::weak_ptr<AMapSearchDelegate> d) override { delegate = d; }
  void setLanguage(SearchLanguage l) override { language = l; }
  // Search requests are only recorded, by value and with their ids, so a test can later hand the
  // same request back to answer() or its id to fail().
  void reGeocodeSearch(const ReGeocodeSearchRequest& r) override { reGeocodes.push_back(r); }
  void geocodeSearch(const GeocodeSearchRequest& r) override { geocodes.push_back(r); }
  void inputTipsSearch(const InputTipsSearchRequest& r) override { tips.push_back(r); }

  // Each answer overload passes the recorded request back to the delegate with the result. Nothing
  // marks a request as answered here, so answering one request twice reaches the delegate twice.
  void answer(const ReGeocodeSearchRequest& request, const ReGeocodeRecord& record) {
    if (auto listener = delegate.lock()) listener->onReGeocodeSearchDone(request, record);
  }
  void answer(const GeocodeSearchRequest& request, const std::vector<GeocodeRecord>& records) {
    if (auto listener = delegate.lock()) listener->onGeocodeSearchDone(request, records);
  }
  void answer(const InputTipsSearchRequest& request, const std::vector<InputTip>& found) {
    if (auto listener = delegate.lock()) listener->onInputTipsSearchDone(request, found);
  }
  // A failure carries only the request id, not the request, so a test passes reGeocodes[i].id,
  // geocodes[i].id or tips[i].id.
  void fail(SearchRequestId request, const platform::location::LocationError& error) {
    if (auto listener = delegate.lock()) listener->searchRequestDidFail(request, error);
  }

  std::string serviceKey;
  std::weak_ptr<AMapSearchDelegate> delegate;
  // This stays empty until setLanguage is called, so a test can tell "never set" apart from every
  // SearchLanguage value.
  std::optional<SearchLanguage> language;
  std::vector<ReGeocodeSearchRequest> reGeocodes;
  std::vector<GeocodeSearchRequest> geocodes;
  std::vector<InputTipsSearchRequest> tips;
};

}  // namespace app::test
