/*
 * Checks a table that keeps one shared value per key, where a key is an object's address rather
 * than its contents. Setting a key replaces and releases its previous value, and setting null
 * removes it. A copy does not carry the values, and destroying the table releases them. The last
 * test shows that a value's destructor may write to the table while that value is being removed.
 */
#include "platform/foundation/AssociatedObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace platform {
namespace {

// Both constants hold 0 yet are separate objects, so their addresses differ and they act as two
// distinct keys.
const char kFirstKey = 0;
const char kSecondKey = 0;

TEST(AssociatedObjectsTest, KeepsOneValuePerKeyUntilReplacedOrRemoved) {
  AssociatedObjects table;
  EXPECT_EQ(table.get<int>(&kFirstKey), nullptr);
  table.set(&kFirstKey, std::make_shared<int>(1));
  table.set(&kSecondKey, std::make_shared<std::string>("two"));
  EXPECT_EQ(*table.get<int>(&kFirstKey), 1);
  EXPECT_EQ(*table.get<std::string>(&kSecondKey), "two");

  std::weak_ptr<int> replaced = table.get<int>(&kFirstKey);
  table.set(&kFirstKey, std::make_shared<int>(3));
  EXPECT_TRUE(replaced.expired());
  EXPECT_EQ(*table.get<int>(&kFirstKey), 3);

  table.set(&kFirstKey, nullptr);
  EXPECT_EQ(table.get<int>(&kFirstKey), nullptr);
  EXPECT_NE(table.get<std::string>(&kSecondKey), nullptr);
}

TEST(AssociatedObjectsTest, ValuesEndWithTheTableAndAreNotCopied) {
  std::weak_ptr<int> kept;
  {
    AssociatedObjects table;
    table.set(&kFirstKey, std::make_shared<int>(1));
    kept = table.get<int>(&kFirstKey);
    const AssociatedObjects copy(table);
    EXPECT_EQ(copy.get<int>(&kFirstKey), nullptr);
  }
  EXPECT_TRUE(kept.expired());
}

// A value whose destructor uses the table it was kept in, as a removed observer may.
class Reentrant final {
 public:
  explicit Reentrant(AssociatedObjects& table) : table_(table) {}
  ~Reentrant() { table_.set(&kSecondKey, std::make_shared<int>(2)); }

 private:
  AssociatedObjects& table_;
};

TEST(AssociatedObjectsTest, AReleasedValueMayUseTheTable) {
  AssociatedObjects table;
  table.set(&kFirstKey, std::make_shared<Reentrant>(table));
  EXPECT_EQ(table.get<int>(&kSecondKey), nullptr);
  // Removing the value runs its destructor inside this call, and that destructor stores 2 under
  // the second key.
  table.set(&kFirstKey, nullptr);
  EXPECT_EQ(*table.get<int>(&kSecondKey), 2);
}

}  // namespace
}  // namespace platform
