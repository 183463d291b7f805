#include "app/ui/CRBoostCollection.h"

#include <algorithm>

namespace CRBoost::array {

namespace {

char lowered(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char l, char r) { return lowered(l) == lowered(r); });
}

}  // namespace

bool containsKeyIgnoreCase(std::span<const std::string> list, std::string_view key) {
  return std::ranges::any_of(
      list, [key](const std::string& element) { return equalIgnoringCase(element, key); });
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
