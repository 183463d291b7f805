// DictionaryBuilder: fills a Dictionary member by member, as a parser reads an object, with the
// same result as set() for each member (a repeated key's last value takes its first place) but
// without searching the members so far for every key: an index of the keys finds a repeat.
//
//   DictionaryBuilder builder(object.size());
//   for (auto [key, member] : object) builder.slot(key) = convert(member);
//   Value dictionary(std::move(builder).take());
//
// One thread at a time.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/foundation/KeyIndex.h"
#include "platform/foundation/Value.h"

namespace platform {

class DictionaryBuilder final {
 public:
  explicit DictionaryBuilder(std::size_t expectedSize = 0);

  // The member under key, appended absent when it is new, for the caller to fill.
  Value& slot(std::string_view key);
  // The dictionary built; the builder is spent.
  Dictionary take() &&;

 private:
  KeyIndex index_;  // of the first KeyIndex::kCapacity keys; the dictionary searches beyond
  Dictionary dictionary_;
};

}  // namespace platform
