// AssociatedObjects: values that other code attaches to an object it does not own, by key, as the
// platform lets any object carry associated objects. They live as long as the object that holds
// this table (or until they are replaced or removed), so whatever they own ends with it.
//
//   static const char kBannerKey = 0;                        // the key is an address
//   view->associatedObjects().set(&kBannerKey, banner);
//   auto banner = view->associatedObjects().get<View>(&kBannerKey);   // null when none
//
// A table may be used from several threads; the values it hands out are the caller's to guard.
#pragma once

#include <map>
#include <memory>
#include <mutex>

namespace platform {

class AssociatedObjects final {
 public:
  AssociatedObjects() = default;
  // An object's associations are its own: a copy of the object starts without them.
  AssociatedObjects(const AssociatedObjects&) {}
  AssociatedObjects& operator=(const AssociatedObjects&) { return *this; }

  // The value under the key, as the type it was set with; null when none.
  template <class T>
  std::shared_ptr<T> get(const void* key) const {
    return std::static_pointer_cast<T>(find(key));
  }
  // Replaces the value under the key; null removes it. The old value is released after the
  // table is unlocked, so its destructor may use the table.
  void set(const void* key, std::shared_ptr<void> value);

 private:
  std::shared_ptr<void> find(const void* key) const;

  mutable std::mutex mutex_;
  std::map<const void*, std::shared_ptr<void>> values_;
};

}  // namespace platform
