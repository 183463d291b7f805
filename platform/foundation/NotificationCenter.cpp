#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace platform {

struct ObserverToken::Registry {
  struct Observer {
    std::string name;
    // Shared so that an observer that removes itself while it runs keeps its closure alive.
    std::shared_ptr<const NotificationCenter::Callback> callback;
  };
  // Ids only grow, so the map's order is the registration order.
  std::map<std::uint64_t, Observer> observers;
  std::uint64_t next_id = 1;
};

ObserverToken::ObserverToken(std::weak_ptr<Registry> registry, std::uint64_t id)
    : registry_(std::move(registry)), id_(id) {}

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : registry_(std::exchange(other.registry_, {})), id_(std::exchange(other.id_, 0)) {}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
  if (this != &other) {
    reset();
    registry_ = std::exchange(other.registry_, {});
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

ObserverToken::~ObserverToken() {
  reset();
}

void ObserverToken::reset() {
  if (const std::shared_ptr<Registry> registry = registry_.lock()) registry->observers.erase(id_);
  registry_.reset();
  id_ = 0;
}

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<ObserverToken::Registry>()) {}

ObserverToken NotificationCenter::addObserver(std::string name, Callback callback) {
  if (!callback) return {};
  const std::uint64_t id = registry_->next_id++;
  registry_->observers.emplace(
      id, ObserverToken::Registry::Observer{std::move(name),
                                            std::make_shared<const Callback>(std::move(callback))});
  return ObserverToken(registry_, id);
}

void NotificationCenter::post(std::string name, Value object, Dictionary userInfo) {
  const Notification notification{std::move(name), std::move(object), std::move(userInfo)};
  // Held for the whole post: an observer may destroy the center itself.
  const std::shared_ptr<ObserverToken::Registry> registry = registry_;

  // Fixed before the first call, so observers added during this post wait for the next one.
  std::vector<std::uint64_t> due;
  for (const auto& [id, observer] : registry->observers) {
    if (observer.name == notification.name) due.push_back(id);
  }
  for (const std::uint64_t id : due) {
    const auto found = registry->observers.find(id);
    if (found == registry->observers.end()) continue;  // removed earlier in this post
    const std::shared_ptr<const Callback> callback = found->second.callback;
    (*callback)(notification);
  }
}

std::size_t NotificationCenter::observerCount(std::string_view name) const {
  return static_cast<std::size_t>(std::ranges::count_if(
      registry_->observers, [name](const auto& entry) { return entry.second.name == name; }));
}

}  // namespace platform
