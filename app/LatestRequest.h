// LatestRequest: numbers the requests of one kind that an object sends, so that only the answer
// to the newest one acts. Answers may land in any order (a geocoder, a slow server): an answer to
// an earlier request that lands after a newer one was sent is dropped, and so is a second answer
// to a request already settled.
//
//   const LatestRequest::Ticket ticket = geocodes_.next();
//   const auto weak = platform::weakFrom(*this);
//   manager->reGeocodeWithCoordinate(at, [weak, ticket](GeocodeResults results, auto) {
//     auto self = weak.lock();
//     if (self && self->geocodes_.settle(ticket)) self->useAddress(results);
//   });
//
// A plain value; used on one thread.
#pragma once

#include <cstdint>

class LatestRequest final {
 public:
  using Ticket = std::uint64_t;

  // The ticket of a request about to be sent; it outdates every ticket handed out before.
  Ticket next() { return ++latest_; }

  // Whether the answer with that ticket may act: it belongs to the newest request, which it
  // settles, so that nothing else answered before the next request acts.
  bool settle(Ticket ticket) {
    if (ticket != latest_) return false;
    ++latest_;
    return true;
  }

 private:
  // The newest ticket handed out; past it once that request has been settled.
  Ticket latest_ = 0;
};
