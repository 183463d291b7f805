/*
 * Appends members straight into the dictionary's entries and lets the key index spot a repeated
 * key, so earlier members are not scanned.
 */
#include "platform/foundation/DictionaryBuilder.h"

#include <string>
#include <tuple>
#include <utility>

namespace platform {

DictionaryBuilder::DictionaryBuilder(std::size_t expectedSize) {
  dictionary_.entries_.reserve(expectedSize);
}

Value& DictionaryBuilder::slot(std::string_view key) {
  std::vector<Dictionary::Entry>& entries = dictionary_.entries_;
  if (index_.full()) return dictionary_.slot(key);
  const auto keyAt = [&entries](std::size_t i) -> std::string_view { return entries[i].first; };
  // For a repeat, the index returns the position it already holds. Otherwise the key is recorded
  // at the next position and appended absent.
  if (const auto at = index_.findOrAdd(key, entries.size(), keyAt)) return entries[*at].second;
  return entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::tuple<>())
      .second;
}

Dictionary DictionaryBuilder::take() && {
  return std::move(dictionary_);
}

}  // namespace platform
