#include "tools/standin-server/DispatchData.h"

#include <utility>

#include "tools/standin-server/AnnouncementRoutes.h"
#include "tools/standin-server/DemoData.h"
#include "tools/standin-server/FreightTripRoutes.h"
#include "tools/standin-server/HistoryRoutes.h"
#include "tools/standin-server/ListeningRoutes.h"
#include "tools/standin-server/OrderCheckRoutes.h"
#include "tools/standin-server/OrderRoutes.h"
#include "tools/standin-server/PassengerTripRoutes.h"
#include "tools/standin-server/ProfileRoutes.h"
#include "tools/standin-server/RatingRoutes.h"
#include "tools/standin-server/ReferenceRoutes.h"
#include "tools/standin-server/ReportRoutes.h"
#include "tools/standin-server/RewardRoutes.h"
#include "tools/standin-server/WalletRoutes.h"

using platform::Dictionary;
using platform::Value;

namespace standin {

DispatchData::DispatchData() : state_(DemoData::initialState()) {
  // Routes::emplace never replaces an existing key, so if two areas register the same path, the
  // one added first keeps it.
  addSessionRoutes(routes_);
  addOrderRoutes(routes_);
  addReferenceRoutes(routes_);
  addReportRoutes(routes_);
  addWalletRoutes(routes_);
  addHistoryRoutes(routes_);
  addAnnouncementRoutes(routes_);
  addFreightTripRoutes(routes_);
  addListeningRoutes(routes_);
  addProfileRoutes(routes_);
  addPassengerTripRoutes(routes_);
  addRatingRoutes(routes_);
  addOrderCheckRoutes(routes_);
  // After the freight trip's: it takes reward orders out of their completion.
  addRewardRoutes(routes_);
}

void DispatchData::addDriver(Driver driver) {
  const std::lock_guard lock(mutex_);
  // A driver with the same phone is dropped together with every order whose "walker_id" is his id.
  // Orders offered to all (id 0) stay.
  if (const Driver* known = state_.driverWithPhone(driver.phone())) {
    const std::int64_t replaced = known->id();
    std::erase_if(state_.orders, [replaced](const Dictionary& order) {
      return order["walker_id"].integerValue() == replaced;
    });
    std::erase_if(state_.drivers,
                  [replaced](const Driver& other) { return other.id() == replaced; });
  }
  for (const Value& order : driver.orders) {
    // An entry that is not a dictionary still becomes an order, holding only "walker_id".
    Dictionary owned = order.isDictionary() ? order.dictionary() : Dictionary();
    owned.set("walker_id", driver.id());
    state_.orders.push_back(std::move(owned));
  }
  // The stored Driver keeps no orders of its own. ownersOf-style lookups read them back from
  // state_.orders by id.
  driver.orders.clear();
  state_.drivers.push_back(std::move(driver));
}

std::optional<Driver> DispatchData::driverWithPhone(std::string_view phone) const {
  const std::lock_guard lock(mutex_);
  const Driver* driver = state_.driverWithPhone(phone);
  if (driver == nullptr) return std::nullopt;
  // Returns a copy, with orders filled in from the shared list, so the caller never holds a
  // pointer into the locked state.
  Driver found = *driver;
  found.orders = state_.ordersOf(found.id());
  return found;
}

void DispatchData::setUploadState(std::function<UploadState(std::string_view address)> lookup) {
  const std::lock_guard lock(mutex_);
  state_.uploadState = std::move(lookup);
}

std::optional<ScriptedReply> DispatchData::answer(std::string_view path, const Dictionary& form) {
  const std::lock_guard lock(mutex_);
  // The transparent comparator lets the string_view find a key without building a std::string.
  const auto route = routes_.find(path);
  if (route == routes_.end()) return std::nullopt;
  // The route runs while the lock is held. std::mutex is not recursive, so a route calling back
  // into this object would deadlock.
  return route->second(state_, form);
}

}  // namespace standin
