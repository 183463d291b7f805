/*
 * Adapts the AMap location and search clients to the base location manager, and acts as delegate
 * of both. Fixes from continuous updates and from one-shot requests are stored as last_location_
 * and posted to observers. Each search takes a fresh id from last_request_ and files its closure
 * under that id in geocode_blocks_ or tip_search_blocks_. The client's answer takes the closure
 * back out by the request's id and calls it. Either client may be null; sharedManager makes a
 * manager with neither, and every use checks first.
 */
#include "app/location/VLAMapLocationManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/foundation/BindWeak.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"

namespace {

// Files the closure, when there is one, under the next request id, which it returns.
template <class Block>
SearchRequestId pend(std::map<SearchRequestId, Block>& pending, SearchRequestId& lastRequest,
                     Block block) {
  // One counter serves both maps, so an id lives in at most one of them. An empty closure still
  // uses up an id but files nothing, so its answer is dropped.
  const SearchRequestId request = ++lastRequest;
  if (block) pending.emplace(request, std::move(block));
  return request;
}

// The closure filed under the request, taken out of the pending ones; empty when there is none.
template <class Block>
Block take(std::map<SearchRequestId, Block>& pending, SearchRequestId request) {
  // extract removes the entry, so a closure runs at most once even if the same id is answered
  // twice.
  auto node = pending.extract(request);
  return node ? std::move(node.mapped()) : Block();
}

std::shared_ptr<VLAMapLocationManager>& sharedSlot() {
  static std::shared_ptr<VLAMapLocationManager> manager;
  return manager;
}

SearchLanguage languageOfTheUser() {
  const auto languages = platform::ui::Application::preferredLanguages();
  std::string first = languages.empty() ? std::string() : languages.front();
  // The text is lower-cased before the search, so a first language such as zh-Hans-CN or ZH picks
  // Chinese. An empty list or any other language picks English.
  std::ranges::transform(first, first.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return first.find("zh") != std::string::npos ? SearchLanguage::Chinese : SearchLanguage::English;
}

}  // namespace

std::shared_ptr<VLAMapLocationManager> VLAMapLocationManager::sharedManager() {
  std::shared_ptr<VLAMapLocationManager>& manager = sharedSlot();
  if (!manager) manager = create(nullptr, nullptr);
  return manager;
}

void VLAMapLocationManager::resetSharedManager() {
  sharedSlot().reset();
}

std::shared_ptr<VLAMapLocationManager> VLAMapLocationManager::create(
    std::shared_ptr<AMapLocationClient> locationClient,
    std::shared_ptr<AMapSearchClient> searchClient) {
  std::shared_ptr<VLAMapLocationManager> manager(
      new VLAMapLocationManager(std::move(locationClient), std::move(searchClient)));
  // This runs here rather than in the constructor, once the manager is owned by its shared_ptr, so
  // the weak delegate handed to the clients refers to that owner.
  manager->configureClients();
  return manager;
}

VLAMapLocationManager::VLAMapLocationManager(std::shared_ptr<AMapLocationClient> locationClient,
                                             std::shared_ptr<AMapSearchClient> searchClient)
    : location_client_(std::move(locationClient)), search_client_(std::move(searchClient)) {}

void VLAMapLocationManager::configureClients() {
  // Both clients get the same key, read from the bundle setting.
  const std::string key = platform::Bundle::setting(kServiceKeySetting).text();
  const auto self = platform::weakFrom(*this);
  if (location_client_) {
    location_client_->setServiceKey(key);
    location_client_->setDelegate(self);
    location_client_->setDistanceFilter(kDistanceFilterMeters);
    // Updates keep running in the background and are never paused by the client; a new fix comes
    // only after a move of kDistanceFilterMeters.
    location_client_->setPausesLocationUpdatesAutomatically(false);
    location_client_->setAllowsBackgroundLocationUpdates(true);
  }
  if (search_client_) {
    search_client_->setServiceKey(key);
    search_client_->setLanguage(languageOfTheUser());
    search_client_->setDelegate(self);
  }
}

// ---- Locating

void VLAMapLocationManager::startUpdatingLocation() {
  VLBaseLocationManager::startUpdatingLocation();
  if (location_client_) location_client_->startUpdatingLocation();
}

void VLAMapLocationManager::stopUpdatingLocation() {
  if (location_client_) location_client_->stopUpdatingLocation();
}

void VLAMapLocationManager::requestOnceLocation() {
  VLBaseLocationManager::requestOnceLocation();
  if (!location_client_) return;
  location_client_->requestLocationWithReGeocode(
      true, [weak = platform::weakFrom(*this)](std::optional<Location> location, auto, auto) {
        const auto self = weak.lock();
        if (!self || !location) return;
        // Unlike didUpdateLocation, this path does not look up the city.
        self->last_location_ = location;
        postUpdate({*location});
      });
}

void VLAMapLocationManager::didUpdateLocation(AMapLocationClient&, const Location& location) {
  last_location_ = location;
  lookUpCityIfNeeded(location.coordinate());
  postUpdate({location});
}

void VLAMapLocationManager::didFailWithError(AMapLocationClient&, const LocationError& error) {
  postFailure(error);
}

// ---- Searching

void VLAMapLocationManager::reGeocodeWithCoordinate(platform::map::Coordinate coordinate,
                                                    GeocodeBlock block) {
  const SearchRequestId request = pend(geocode_blocks_, last_request_, std::move(block));
  if (!search_client_) return;
  search_client_->reGeocodeSearch({.id = request,
                                   .location = {coordinate.latitude, coordinate.longitude},
                                   .requireExtension = true});
}

void VLAMapLocationManager::coordinateWithAddress(const std::string& address,
                                                  const std::string& city, GeocodeBlock block) {
  const SearchRequestId request = pend(geocode_blocks_, last_request_, std::move(block));
  if (search_client_) search_client_->geocodeSearch({request, address, city});
}

void VLAMapLocationManager::searchAddressWithKeywords(const std::string& keywords,
                                                      const std::string& city, TipsBlock block) {
  const SearchRequestId request = pend(tip_search_blocks_, last_request_, std::move(block));
  std::string searchCity = city;
  // An empty city falls back to the cityCode of the current city's address component. With
  // neither, the search runs without a city.
  if (searchCity.empty() && currentCity() && currentCity()->addressComponent) {
    searchCity = currentCity()->addressComponent->cityCode;
  }
  if (search_client_) search_client_->inputTipsSearch({request, keywords, searchCity});
}

void VLAMapLocationManager::onReGeocodeSearchDone(const ReGeocodeSearchRequest& request,
                                                  const ReGeocodeRecord& reGeocode) {
  if (GeocodeBlock block = take(geocode_blocks_, request.id)) {
    // A reverse answer gives exactly one result, which holds the record as its reGeocode and has
    // no geocode.
    block({VLGeocodeResult::geocodeResultWithGeocode(reGeocode, std::nullopt)}, std::nullopt);
  }
}

void VLAMapLocationManager::onGeocodeSearchDone(const GeocodeSearchRequest& request,
                                                const std::vector<GeocodeRecord>& geocodes) {
  GeocodeBlock block = take(geocode_blocks_, request.id);
  if (!block) return;
  GeocodeResults results;
  for (const GeocodeRecord& geocode : geocodes) {
    results.push_back(VLGeocodeResult::geocodeResultWithGeocode(std::nullopt, geocode));
  }
  // An empty answer still calls the closure, with no results and no error.
  block(std::move(results), std::nullopt);
}

void VLAMapLocationManager::onInputTipsSearchDone(const InputTipsSearchRequest& request,
                                                  const std::vector<InputTip>& tips) {
  if (TipsBlock block = take(tip_search_blocks_, request.id)) block(tips, std::nullopt);
}

void VLAMapLocationManager::searchRequestDidFail(SearchRequestId request,
                                                 const LocationError& error) {
  // Because ids are unique across both maps, at most one of these finds a closure, and that
  // closure gets no results and the error.
  if (GeocodeBlock block = take(geocode_blocks_, request)) block({}, error);
  if (TipsBlock block = take(tip_search_blocks_, request)) block({}, error);
}
