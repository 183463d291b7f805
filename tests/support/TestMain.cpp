// The main of every test program: GoogleTest runs each test, fixture and all, inside a
// TestEnvironment of its own.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/TestEnvironment.h"

namespace support {
namespace {

// Made before the fixture is constructed, ended after it is destroyed.
class EnvironmentPerTest final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { environment_.emplace(); }
  void OnTestEnd(const ::testing::TestInfo&) override { environment_.reset(); }

 private:
  std::optional<TestEnvironment> environment_;
};

}  // namespace
}  // namespace support

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new support::EnvironmentPerTest);
  return RUN_ALL_TESTS();
}
