/*
 * Checks Uuid::make. 64 results must match the upper-case version-4 pattern, with 4 as the version
 * digit and 8, 9, A or B starting the fourth group, and 1000 results must all differ.
 */
#include "platform/foundation/Uuid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform {
namespace {

TEST(Uuid, IsAnUpperCaseVersion4Identifier) {
  for (int i = 0; i < 64; ++i) {
    EXPECT_THAT(Uuid::make(), ::testing::MatchesRegex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-"
                                                      "[89AB][0-9A-F]{3}-[0-9A-F]{12}"));
  }
}

TEST(Uuid, NeverRepeats) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(seen.insert(Uuid::make()).second);
}

}  // namespace
}  // namespace platform
