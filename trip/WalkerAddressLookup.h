// WalkerAddressLookup: where the freight in-progress screen's finish asks where the driver is.
// It shows the spinner "请求中..." while the position is reverse-geocoded and hands on the
// formatted address of the first place found (empty when that place has no record); no place,
// no address. The geocoder does not answer when it fails, so the spinner goes at the latest
// after a request's time-out. A look-up started again replaces the one still waiting, spinner
// included: only the newest answer acts.
//
//   lookup_->onAddress = platform::bindWeak(*this, &Screen::completeOrderRequestWithAddress);
//   lookup_->lookUp(VLBaseLocationManager::sharedInstance(), walkerCoordinate);
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/LatestRequest.h"
#include "app/location/VLBaseLocationManager.h"
#include "platform/map/Coordinate.h"
#include "trip/PendingOverlay.h"

class WalkerAddressLookup final : public std::enable_shared_from_this<WalkerAddressLookup> {
 public:
  static std::shared_ptr<WalkerAddressLookup> create();
  WalkerAddressLookup(const WalkerAddressLookup&) = delete;
  WalkerAddressLookup& operator=(const WalkerAddressLookup&) = delete;

  std::function<void(const std::string& address)> onAddress;

  // Reverse-geocodes `at` with the manager (none: the spinner only waits out its time-out).
  void lookUp(const std::shared_ptr<VLBaseLocationManager>& manager, platform::map::Coordinate at);

 private:
  WalkerAddressLookup() = default;

  void answered(LatestRequest::Ticket request, const GeocodeResults& results,
                const std::optional<platform::location::LocationError>& error);
  void timedOut(LatestRequest::Ticket request);

  PendingOverlay overlay_;
  LatestRequest geocodes_;
};
