/*
 * Maps a key address to a shared value under a mutex: set stores the value, or removes the entry
 * when the value is null, and find returns null for an unknown key.
 */
#include "platform/foundation/AssociatedObjects.h"

#include <utility>

namespace platform {

void AssociatedObjects::set(const void* key, std::shared_ptr<void> value) {
  std::shared_ptr<void> old;
  {
    std::lock_guard lock(mutex_);
    if (value) {
      // old keeps the replaced value alive until after the lock is released, so its destructor
      // runs outside the mutex.
      old = std::exchange(values_[key], std::move(value));
    } else if (auto found = values_.find(key); found != values_.end()) {
      old = std::move(found->second);
      values_.erase(found);
    }
  }
}

std::shared_ptr<void> AssociatedObjects::find(const void* key) const {
  std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : found->second;
}

}  // namespace platform
