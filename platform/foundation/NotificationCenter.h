// NotificationCenter: synchronous broadcast of named notifications to observers.
//
//   ObserverToken observer_ = NotificationCenter::defaultCenter().addObserver(
//       "kNotificationCurrentLocationUpdated", [this](const Notification& n) { update(n); });
//   NotificationCenter::defaultCenter().post("kNotificationCurrentLocationUpdated", Value(),
//                                            {{"kLocationUpdatedInfoKey", locations}});
//
// post() calls the observers of that name, whatever the sender, in the order they were added,
// before it returns. An observer removed during a post is not called later in that post; one added
// during a post is first called by the next post. The ObserverToken owns the registration: keep it
// as a member of the observing object and the observer goes away with the object. A token may
// outlive its center.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

struct Notification {
  std::string name;
  Value object;
  Dictionary userInfo;
};

class NotificationCenter;

// Move-only handle of one observer; destroying or resetting it removes the observer.
class ObserverToken final {
 public:
  ObserverToken() = default;
  ObserverToken(ObserverToken&& other) noexcept;
  ObserverToken& operator=(ObserverToken&& other) noexcept;
  ObserverToken(const ObserverToken&) = delete;
  ObserverToken& operator=(const ObserverToken&) = delete;
  ~ObserverToken();

  // Removes the observer now; the token is then empty.
  void reset();
  bool isActive() const { return !registry_.expired(); }

 private:
  friend class NotificationCenter;
  struct Registry;
  ObserverToken(std::weak_ptr<Registry> registry, std::uint64_t id);

  std::weak_ptr<Registry> registry_;
  std::uint64_t id_ = 0;
};

class NotificationCenter final {
 public:
  using Callback = std::function<void(const Notification&)>;

  // The process's center; it lives until the process ends.
  static NotificationCenter& defaultCenter();

  NotificationCenter();
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // Observes notifications named `name` from any sender. An empty callback is never called.
  [[nodiscard]] ObserverToken addObserver(std::string name, Callback callback);
  void post(std::string name, Value object = Value(), Dictionary userInfo = Dictionary());
  // How many observers of `name` there are: a test sees an observation end with its object.
  std::size_t observerCount(std::string_view name) const;

 private:
  std::shared_ptr<ObserverToken::Registry> registry_;
};

}  // namespace platform
