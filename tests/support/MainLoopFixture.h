// MainLoopFixture: a test on the main run loop driven by a manual clock. The test environment
// empties the loop and puts it back on the system clock afterwards, so tests do not see each
// other's timers.
//
//   TEST_F(MainLoopFixture, Fires) { loop_.postAfter(1.0, [] {}); loop_.runFor(1.0); }
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"

namespace support {

class MainLoopFixture : public ::testing::Test {
 protected:
  static constexpr platform::Date kStart = TestEnvironment::kStart;

  std::shared_ptr<platform::ManualClock> clock_ = TestEnvironment::current().useManualClock(kStart);
  platform::RunLoop& loop_ = platform::RunLoop::main();
};

}  // namespace support
