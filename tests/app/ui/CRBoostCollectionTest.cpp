/*
 * Checks that the CRBoost array and dictionary helpers turn out-of-range indexes, nil values and
 * missing keys into null results or no-ops. Index lookup and moves are covered by parameter
 * tables, and key search and the nil-skipping setters by direct assertions. Every test builds its
 * own small container, so no state carries between tests.
 */
#include "app/ui/CRBoostCollection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace CRBoost {
namespace {

using ::testing::ElementsAre;
using Letters = std::vector<std::string>;

struct IndexCase {
  std::int64_t index;
  const char* expected;  // null for nil
};

class CRBoostSafeIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(CRBoostSafeIndexTest, NilOutsideTheList) {
  const Letters list{"a", "b", "c"};
  // The index is a signed 64-bit value: -1, the size 3 and both 64-bit extremes give null, and
  // only 0 to 2 give an element.
  const std::string* element = array::safeObjectAtIndex(list, GetParam().index);
  if (GetParam().expected) {
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(*element, GetParam().expected);
  } else {
    EXPECT_EQ(element, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Index, CRBoostSafeIndexTest,
    ::testing::Values(IndexCase{-1, nullptr}, IndexCase{3, nullptr}, IndexCase{2, "c"},
                      IndexCase{0, "a"},
                      IndexCase{std::numeric_limits<std::int64_t>::min(), nullptr},
                      IndexCase{std::numeric_limits<std::int64_t>::max(), nullptr}));

// Matching is whole-string and Unicode case folding: É matches é and the Kelvin sign matches K,
// but e does not match é, a longer key does not match, and an empty list never matches.
TEST(CRBoostCollectionTest, ContainsKeyIgnoreCase) {
  const Letters columns{"city_id", "NAME"};
  EXPECT_TRUE(array::containsKeyIgnoreCase(columns, "name"));
  EXPECT_TRUE(array::containsKeyIgnoreCase(columns, "City_ID"));
  EXPECT_FALSE(array::containsKeyIgnoreCase(columns, "nam"));
  EXPECT_FALSE(array::containsKeyIgnoreCase(Letters{}, ""));
  EXPECT_TRUE(array::containsKeyIgnoreCase(Letters{"CITY_ÉTÉ"}, "city_été")) << "beyond ASCII";
  EXPECT_FALSE(array::containsKeyIgnoreCase(Letters{"city_ete"}, "city_été"));
  EXPECT_TRUE(array::containsKeyIgnoreCase(Letters{"\u212Aey"}, "key")) << "the Kelvin sign";
  EXPECT_FALSE(array::containsKeyIgnoreCase(Letters{"keys"}, "key"));
}

TEST(CRBoostCollectionTest, SafeAddObjectSkipsNilOnly) {
  platform::List values;
  // The default Value and the explicit null Value are not treated alike: exactly one of the two is
  // appended.
  array::safeAddObject(values, platform::Value());
  array::safeAddObject(values, platform::Value(platform::Value::null));
  EXPECT_EQ(values.size(), 1u);

  std::vector<std::shared_ptr<int>> objects;
  // For pointers, an empty shared_ptr is skipped and a non-empty one is kept.
  array::safeAddObject(objects, std::shared_ptr<int>());
  array::safeAddObject(objects, std::make_shared<int>(1));
  EXPECT_EQ(objects.size(), 1u);
}

struct MoveCase {
  std::size_t from;
  std::size_t to;
  Letters expected;
};

class CRBoostMoveTest : public ::testing::TestWithParam<MoveCase> {};

// The target index counts positions after the removal: moving 0 to 2 in a,b,c removes a to leave
// b,c, then inserts at 2 to give b,c,a. An index of 3 on either side leaves the list unchanged.
TEST_P(CRBoostMoveTest, InsertsAtTheIndexCountedAfterTheRemoval) {
  Letters list{"a", "b", "c"};
  array::moveObjectAtIndex(list, GetParam().from, GetParam().to);
  EXPECT_EQ(list, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Move, CRBoostMoveTest,
    ::testing::Values(MoveCase{0, 2, {"b", "c", "a"}}, MoveCase{0, 1, {"b", "a", "c"}},
                      MoveCase{2, 0, {"c", "a", "b"}}, MoveCase{0, 3, {"a", "b", "c"}},
                      MoveCase{3, 0, {"a", "b", "c"}}, MoveCase{1, 1, {"a", "b", "c"}}));

TEST(CRBoostCollectionTest, SafeSetObjectNeedsAValueAndAKey) {
  platform::Dictionary form{{"name", "张三"}};
  // A nil value leaves an existing key untouched, and a missing key does nothing.
  dictionary::safeSetObject(form, platform::Value(), "name");  // nil does not remove
  dictionary::safeSetObject(form, "x", std::nullopt);
  dictionary::safeSetObject(form, 5, "age");
  EXPECT_EQ(form["name"].text(), "张三");
  EXPECT_EQ(form["age"].integerValue(), 5);
  // New keys follow the existing ones in insertion order, not sorted order, since "age" sorts
  // before "name".
  EXPECT_THAT(form.keys(), ElementsAre("name", "age"));
}

}  // namespace
}  // namespace CRBoost
