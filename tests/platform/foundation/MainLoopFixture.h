// MainLoopFixture: a test on the main run loop driven by a ManualClock. The loop is emptied and put
// back on the system clock afterwards, so tests do not see each other's timers.
//
//   TEST_F(MainLoopFixture, Fires) { loop_.postAfter(1.0, [] {}); loop_.runFor(1.0); }
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

class MainLoopFixture : public ::testing::Test {
 protected:
  static constexpr Date kStart = 1'700'000'000.0;

  void SetUp() override { loop_.setClock(clock_); }
  void TearDown() override {
    loop_.reset();
    loop_.setClock(std::make_shared<SystemClock>());
  }

  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(kStart);
  RunLoop& loop_ = RunLoop::main();
};

}  // namespace platform
