/*
 * Tests indexPathsForRows, which builds one index path for each row from 0 to count − 1, all in
 * the given section; a zero or negative count gives an empty list.
 */
#include "app/ui/CRBoostTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace CRBoost::table {
namespace {

using platform::ui::IndexPath;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(CRBoostTableTest, IndexPathsForRowsOfASection) {
  EXPECT_THAT(indexPathsForRows(3, 2), ElementsAre(IndexPath::forRow(0, 2), IndexPath::forRow(1, 2),
                                                   IndexPath::forRow(2, 2)));
  EXPECT_THAT(indexPathsForRows(0, 2), IsEmpty());
  EXPECT_THAT(indexPathsForRows(-1, 0), IsEmpty());
}

}  // namespace
}  // namespace CRBoost::table
