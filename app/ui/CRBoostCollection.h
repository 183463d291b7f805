// CRBoost::array and CRBoost::dictionary: list and dictionary access that tolerates a missing
// element, a bad index or a nil value instead of failing.
//
// Nil is an absent Value in a List or Dictionary and a null pointer in a list of objects.
//
//   if (const auto* city = CRBoost::array::safeObjectAtIndex(cities, row)) show(*city);
//   CRBoost::array::moveObjectAtIndex(items, 0, 2);                  // [a, b, c] -> [b, c, a]
//   CRBoost::dictionary::safeSetObject(form, reply["name"], "name");  // skipped when absent
//
// Stateless; a list or dictionary may be used on one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace CRBoost::array {

// The element at the index; null when the index is negative or not below the count.
template <class T>
const T* safeObjectAtIndex(const std::vector<T>& list, std::int64_t index) {
  if (index < 0 || static_cast<std::uint64_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

// True as soon as an element equals the key ignoring the case of the letters A to Z; false for
// an empty list.
bool containsKeyIgnoreCase(std::span<const std::string> list, std::string_view key);

// Appends the object unless it is nil.
void safeAddObject(platform::List& list, platform::Value object);
template <class T>
void safeAddObject(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> object) {
  if (object) list.push_back(std::move(object));
}

// Takes the element at `from` and puts it at `to`, counted after it was taken out. Nothing
// happens when the indexes are equal, when there is no element at `from`, or when `to` is not
// below the count.
template <class T>
void moveObjectAtIndex(std::vector<T>& list, std::size_t from, std::size_t to) {
  if (from == to || !safeObjectAtIndex(list, static_cast<std::int64_t>(from)) ||
      to >= list.size()) {
    return;
  }
  T moved = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
}

}  // namespace CRBoost::array

namespace CRBoost::dictionary {

// Sets the value under the key only when neither is nil.
void safeSetObject(platform::Dictionary& dictionary, platform::Value object,
                   const std::optional<std::string>& key);

}  // namespace CRBoost::dictionary
