/*
 * Tests the fixture's run loop: the order of posted and delayed tasks, wake-ups and quit from
 * other threads, waiting on pending work, and reset. The fixture supplies loop_, clock_ and
 * kStart. As these tests show, runUntilIdle leaves the clock alone while runFor moves it to each
 * due time.
 */
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Timer.h"
#include "tests/support/MainLoopFixture.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

double secondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

class RunLoopTest : public support::MainLoopFixture {
 protected:
  std::vector<std::string> ran_;
};

// Trace: pass one runs a (which posts c), then b, then again (passes becomes 1, and it reposts).
// Pass two runs c and again (passes becomes 2), so runUntil stops with ran_ holding a, b, c.
TEST_F(RunLoopTest, PostedTasksRunInOrderAndTasksPostedMeanwhileOnTheNextPass) {
  int passes = 0;
  loop_.post([this] {
    ran_.push_back("a");
    loop_.post([this] { ran_.push_back("c"); });
  });
  loop_.post([this] { ran_.push_back("b"); });
  // One task that posts itself again must not starve the loop: runUntil checks between passes.
  std::function<void()> again = [&] {
    // The hundredth call stops reposting, which is what lets runUntilIdle below return with passes
    // at 100.
    if (++passes < 100) loop_.post(again);
  };
  loop_.post(again);
  EXPECT_TRUE(loop_.runUntil([&] { return passes == 2; }, 1.0));
  EXPECT_EQ(ran_, (std::vector<std::string>{"a", "b", "c"}));
  loop_.runUntilIdle();
  EXPECT_EQ(passes, 100);
}

TEST_F(RunLoopTest, PostFromAnotherThreadWakesTheLoop) {
  bool ran = false;
  std::thread poster([this, &ran] {
    std::this_thread::sleep_for(20ms);
    loop_.post([&ran] { ran = true; });
  });
  const auto start = SteadyClock::now();
  EXPECT_TRUE(loop_.runUntil([&ran] { return ran; }, 10.0));
  // Being far under the 10-unit limit shows that the post from the other thread woke the waiting
  // loop.
  EXPECT_LT(secondsSince(start), 5.0);
  poster.join();
}

TEST_F(RunLoopTest, RunUntilIdleWaitsForPendingWorkToPostBack) {
  bool ran = false;
  std::thread more;
  std::thread worker([this, &ran, &more, pending = loop_.beginPendingWork()]() mutable {
    std::this_thread::sleep_for(20ms);
    loop_.post([this, &ran, &more] {
      // Work handed back may start more work; the loop waits for that too.
      more = std::thread([this, &ran, pending = loop_.beginPendingWork()] {
        std::this_thread::sleep_for(20ms);
        loop_.post([&ran] { ran = true; });
      });
    });
    // The handle is released only after the post, so the loop never sees a moment with neither
    // pending work nor a queued task.
    pending.reset();
  });
  loop_.runUntilIdle();
  EXPECT_TRUE(ran);
  // Waiting on pending work never advances the fixture clock.
  EXPECT_EQ(clock_->now(), kStart);
  worker.join();
  more.join();
}

TEST_F(RunLoopTest, DelayedTasksRunByDueTimeThenPostingOrderInAnyMode) {
  loop_.setCurrentMode(RunLoopMode::Tracking);
  const auto record = [this](std::string name) {
    return [this, name = std::move(name)] {
      ran_.push_back(name + "@" + std::to_string(clock_->now() - kStart));
    };
  };
  loop_.postAfter(3.0, record("c"));
  loop_.postAfter(1.0, record("a"));
  loop_.postAfter(2.0, record("b"));
  loop_.postAfter(1.0, record("a2"));
  loop_.postAfter(0.0, record("now"));
  loop_.runUntilIdle();  // never moves the clock
  EXPECT_EQ(ran_, std::vector<std::string>{"now@0.000000"});

  // Due times 1 and 2 pass but c at 3 does not. a and a2 share 1.0 and run in posting order, and
  // the clock stops at 2.5.
  loop_.runFor(2.5);
  EXPECT_EQ(ran_,
            (std::vector<std::string>{"now@0.000000", "a@1.000000", "a2@1.000000", "b@2.000000"}));
  EXPECT_EQ(clock_->now(), kStart + 2.5);
}

TEST_F(RunLoopTest, RunForOnTheSystemClockWaitsAboutTheTime) {
  RunLoop loop;  // on the system clock
  double delayed_at = 0;
  const auto start = SteadyClock::now();
  loop.postAfter(0.02, [&] { delayed_at = secondsSince(start); });
  loop.runFor(0.05);
  const double elapsed = secondsSince(start);
  // The 0.02 delay must fall inside the 0.05 run; the 0.5 upper bound leaves room for scheduling
  // delays.
  EXPECT_GE(delayed_at, 0.02);
  EXPECT_LT(delayed_at, 0.05);
  EXPECT_GE(elapsed, 0.05);
  EXPECT_LT(elapsed, 0.5);
}

TEST_F(RunLoopTest, QuitFromAnotherThreadEndsRun) {
  ScopedTimer tick = Timer::scheduled(1.0, true, RunLoopMode::Default, [] {});
  std::thread quitter([this] {
    std::this_thread::sleep_for(20ms);
    // quit is called off the loop thread, so it must wake a loop that is otherwise waiting.
    loop_.quit();
  });
  loop_.run();  // returns: on a manual clock only the quit task wakes it
  quitter.join();
}

TEST_F(RunLoopTest, ResetDropsTasksAndInvalidatesTimers) {
  const auto timer =
      Timer::scheduled(1.0, true, RunLoopMode::Common, [this] { ran_.push_back("t"); });
  loop_.post([this] { ran_.push_back("p"); });
  loop_.postAfter(1.0, [this] { ran_.push_back("d"); });
  loop_.setCurrentMode(RunLoopMode::Tracking);
  // Tracking is set first so the test can see reset put the mode back to Default.
  loop_.reset();
  EXPECT_FALSE(timer->isValid());
  EXPECT_EQ(loop_.currentMode(), RunLoopMode::Default);
  // Two seconds would cover the queued task, the 1.0 delayed task and the timer, so an empty ran_
  // shows that all three were dropped.
  loop_.runFor(2.0);
  EXPECT_TRUE(ran_.empty());
}

}  // namespace
}  // namespace platform
