#include "platform/foundation/KeyIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Texts of every length the word-wise comparison treats apart, and beyond: equal copies are the
// same, and a difference in any one byte is found wherever it stands.
TEST(KeyIndexTest, SameFindsADifferenceInAnyByteOfAnyLength) {
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    const std::string copy = text;  // apart in memory
    EXPECT_TRUE(KeyIndex::same(text, copy)) << length;
    EXPECT_FALSE(KeyIndex::same(text, text + "z")) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string changed = text;
      changed[at] = '#';
      EXPECT_FALSE(KeyIndex::same(text, changed)) << length << " at " << at;
    }
  }
}

TEST(KeyIndexTest, FindsWhatWasAddedAndRefusesBeyondItsCapacity) {
  std::string keys[KeyIndex::kCapacity];
  KeyIndex index;
  for (std::size_t i = 0; i < KeyIndex::kCapacity; ++i) {
    keys[i] = "member_" + std::to_string(i);
    ASSERT_TRUE(index.add(keys[i], i));
  }
  EXPECT_TRUE(index.full());
  EXPECT_FALSE(index.add("one_more", 0));
  const auto keyAt = [&keys](std::size_t i) -> std::string_view { return keys[i]; };
  for (std::size_t i = 0; i < KeyIndex::kCapacity; ++i) EXPECT_EQ(index.find(keys[i], keyAt), i);
  EXPECT_FALSE(index.find("member_", keyAt).has_value());
  EXPECT_FALSE(index.find("one_more", keyAt).has_value());
}

}  // namespace
}  // namespace platform
