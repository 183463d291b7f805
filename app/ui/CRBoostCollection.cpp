/*
 * Provides a case-insensitive membership test over texts, plus list and dictionary setters that
 * skip an absent value or a missing key instead of storing it.
 */
#include "app/ui/CRBoostCollection.h"

#include <algorithm>

#include "app/ui/CRBoostString.h"

namespace CRBoost::array {

bool containsKeyIgnoreCase(std::span<const std::string> list, std::string_view key) {
  return std::ranges::any_of(list, [key](const std::string& element) {
    return CRBoost::string::equalIgnoringCase(element, key);
  });
}

void safeAddObject(platform::List& list, platform::Value object) {
  if (!object.isAbsent()) list.push_back(std::move(object));
}

}  // namespace CRBoost::array

namespace CRBoost::dictionary {

void safeSetObject(platform::Dictionary& dictionary, platform::Value object,
                   const std::optional<std::string>& key) {
  if (object.isAbsent() || !key) return;
  dictionary.set(*key, std::move(object));
}

}  // namespace CRBoost::dictionary
