/*
 * Runs one reverse geocoding at a time behind a spinner. Each lookUp() draws a fresh ticket from
 * geocodes_. The answer or the time-out, whichever settles that ticket first, ends the spinner;
 * stale answers and late time-outs do nothing.
 */
#include "trip/WalkerAddressLookup.h"

#include "platform/foundation/BindWeak.h"

std::shared_ptr<WalkerAddressLookup> WalkerAddressLookup::create() {
  return std::shared_ptr<WalkerAddressLookup>(new WalkerAddressLookup());
}

void WalkerAddressLookup::lookUp(const std::shared_ptr<VLBaseLocationManager>& manager,
                                 platform::map::Coordinate at) {
  // The earlier spinner is dropped before the new one shows, so at most one is up.
  overlay_.drop();
  const LatestRequest::Ticket request = geocodes_.next();
  overlay_.show([this, request] { timedOut(request); });
  if (!manager) return;
  manager->reGeocodeWithCoordinate(
      at, platform::bindWeak(*this, &WalkerAddressLookup::answered, request));
}

void WalkerAddressLookup::answered(
    LatestRequest::Ticket request, const GeocodeResults& results,
    const std::optional<platform::location::LocationError>& /*error*/) {
  // A lost ticket also skips onAddress, and an empty result list calls no onAddress at all.
  if (!geocodes_.settle(request)) return;
  overlay_.end();
  // A first result that reads no address finishes the order without one.
  if (!results.empty() && onAddress) onAddress(firstFormattedAddress(results).value_or(""));
}

void WalkerAddressLookup::timedOut(LatestRequest::Ticket request) {
  if (geocodes_.settle(request)) overlay_.end();
}
