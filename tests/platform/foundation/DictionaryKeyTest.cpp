#include "platform/foundation/DictionaryKey.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace platform {
namespace {

// Keys on both sides of the in-place limit, and one holding a NUL byte.
class DictionaryKeyTest : public testing::TestWithParam<std::string> {};

TEST_P(DictionaryKeyTest, HoldsItsTextThroughCopiesAndMoves) {
  const std::string& text = GetParam();
  DictionaryKey key(text);
  EXPECT_EQ(key.view(), text);
  EXPECT_EQ(key.size(), text.size());
  EXPECT_EQ(std::string(key), text);

  DictionaryKey copy(key);
  {
    DictionaryKey gone(std::move(key));
    EXPECT_EQ(gone.view(), text);
    EXPECT_TRUE(key.empty());  // NOLINT(bugprone-use-after-move): a moved-from key is empty
  }
  EXPECT_EQ(copy.view(), text);  // the copy owns its own text

  // Assignment over keys of the other storage, and onto itself.
  const std::string others[] = {"id", std::string(40, 'x')};
  for (const std::string& other : others) {
    DictionaryKey assigned(other);
    assigned = copy;
    EXPECT_EQ(assigned.view(), text);
    DictionaryKey moved(other);
    moved = DictionaryKey(copy);
    EXPECT_EQ(moved.view(), text);
    DictionaryKey& self = moved;
    moved = self;
    moved = std::move(self);
    EXPECT_EQ(moved.view(), text);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, DictionaryKeyTest,
                         testing::Values(std::string(), std::string("id"),
                                         std::string(DictionaryKey::kInPlaceCapacity, 'a'),
                                         std::string(DictionaryKey::kInPlaceCapacity + 1, 'b'),
                                         std::string("price_per_loading_time_unit_beyond_in_place"),
                                         std::string("nul\0inside", 10)));

TEST(DictionaryKeyTest, ComparesByText) {
  const DictionaryKey key("order_id");
  EXPECT_EQ(key, "order_id");
  EXPECT_EQ(key, std::string_view("order_id"));
  EXPECT_NE(key, "order");
  EXPECT_EQ(key, DictionaryKey(std::string("order_id")));
  EXPECT_LT(DictionaryKey("a"), DictionaryKey(std::string(40, 'b')));
  EXPECT_GT(DictionaryKey(std::string(40, 'b')), DictionaryKey(std::string(39, 'b')));
}

}  // namespace
}  // namespace platform
