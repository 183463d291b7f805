/*
 * Checks that dispatch::background runs work off the main thread, that dispatch::main and
 * dispatch::after queue work on the main loop, and that the fixture's loop_ waits for that work or
 * runs it on time.
 */
#include "platform/foundation/Dispatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/MainLoopFixture.h"

namespace platform {
namespace {

using DispatchTest = support::MainLoopFixture;

TEST_F(DispatchTest, BackgroundRunsOffTheMainThreadAndRunUntilIdleWaitsForItsReplies) {
  constexpr int kTasks = 16;  // more than the pool has threads
  const auto main_thread = std::this_thread::get_id();
  std::vector<int> replies;
  int off_main = 0;
  for (int i = 0; i < kTasks; ++i) {
    dispatch::background([&, i] {
      const bool off = std::this_thread::get_id() != main_thread;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      dispatch::main([&, i, off] {
        // The counters are touched only inside main-loop blocks, so the background tasks need no
        // lock for them.
        off_main += off ? 1 : 0;
        // A reply may start more background work, which the loop waits for as well.
        dispatch::background([&, i] { dispatch::main([&, i] { replies.push_back(i); }); });
      });
    });
  }
  loop_.runUntilIdle();
  EXPECT_EQ(off_main, kTasks);
  EXPECT_EQ(replies.size(), static_cast<size_t>(kTasks));
}

TEST_F(DispatchTest, MainAndAfterRunOnTheMainLoop) {
  std::vector<int> order;
  dispatch::after(2.0, [&] { order.push_back(3); });
  dispatch::main([&] { order.push_back(1); });
  dispatch::main([&] { order.push_back(2); });
  // At 1.9 seconds the two main blocks have run in posting order, but the 2.0-second block has
  // not. The next 0.1 seconds bring time to 2.0 and it fires.
  loop_.runFor(1.9);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  loop_.runFor(0.1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace platform
