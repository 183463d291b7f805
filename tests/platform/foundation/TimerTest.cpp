/*
 * Tests Timer on the fixture's clock: the first fire, manual fire, release of one-shots,
 * setFireDate, how missed repeats are skipped, firing per run loop mode, callbacks that change
 * timers, and ScopedTimer ownership. Each callback built by record() appends the clock time to
 * fires_, so the expectations compare exact fire dates.
 */
#include "platform/foundation/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/support/MainLoopFixture.h"

namespace platform {
namespace {

class TimerTest : public support::MainLoopFixture {
 protected:
  std::function<void()> record() {
    return [this] { fires_.push_back(clock_->now()); };
  }
  // Repeating timers come from Timer::repeating and one-shots from Timer::singleShot; the tests
  // show both are already scheduled on the loop in the given mode.
  std::shared_ptr<Timer> counting(TimeInterval interval, bool repeats,
                                  RunLoopMode mode = RunLoopMode::Default) {
    return repeats ? Timer::repeating(interval, mode, record())
                   : Timer::singleShot(interval, mode, record());
  }

  std::vector<Date> fires_;  // the clock at each fire
};

TEST_F(TimerTest, ScheduledTimerFirstFiresOneIntervalFromNow) {
  ScopedTimer timer = counting(10.0, true);
  EXPECT_EQ(timer->fireDate(), kStart + 10.0);
  // 9.9 s is just short of the first due date at 10; the next 0.1 reaches it exactly.
  loop_.runFor(9.9);
  EXPECT_TRUE(fires_.empty());
  loop_.runFor(0.1);
  EXPECT_EQ(fires_, std::vector<Date>{kStart + 10.0});
}

class TimerFireTest : public TimerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TimerFireTest, FireRunsAtOnceAndLeavesARepeatingScheduleAlone) {
  const bool repeats = GetParam();
  ScopedTimer timer = counting(10.0, repeats);
  loop_.runFor(4.0);

  // fire() calls the callback at once. It invalidates a one-shot, while a repeating timer keeps
  // its due date at 10 s and fires there again.
  timer->fire();
  EXPECT_EQ(fires_.size(), 1u);
  EXPECT_EQ(timer->isValid(), repeats);
  loop_.runFor(6.0);  // the scheduled fire at 10 s
  EXPECT_EQ(fires_.size(), repeats ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(RepeatingAndOneShot, TimerFireTest, ::testing::Bool());

TEST_F(TimerTest, OneShotFiresOnceAndIsLetGo) {
  // After its fire at 1 s the loop drops its reference, so the weak pointer expires.
  const std::weak_ptr<Timer> timer = counting(1.0, false);  // only the loop holds it
  loop_.runFor(5.0);
  EXPECT_EQ(fires_, std::vector<Date>{kStart + 1.0});
  EXPECT_TRUE(timer.expired());
}

TEST_F(TimerTest, FireDateOfNowFiresOnTheNextPassNotAtOnce) {
  ScopedTimer timer = counting(10.0, true);
  loop_.runFor(3.0);
  // Setting the date to now does not fire in place. The next pass fires at 3, and the next due
  // date counts from there: 3 + 10 = 13.
  timer->setFireDate(clock_->now());
  EXPECT_TRUE(fires_.empty());
  loop_.runUntilIdle();
  EXPECT_EQ(fires_, std::vector<Date>{kStart + 3.0});
  EXPECT_EQ(timer->fireDate(), kStart + 13.0);
}

TEST_F(TimerTest, DistantFutureParksUntilResumed) {
  ScopedTimer timer = counting(10.0, true);
  timer->setFireDate(kDistantFuture);
  loop_.runFor(100.0);
  EXPECT_TRUE(fires_.empty());
  EXPECT_EQ(clock_->now(), kStart + 100.0);

  timer->setFireDate(clock_->now());
  loop_.runFor(25.0);
  // Resuming at 100 fires then and every 10 s after, up to the run's end at 125.
  EXPECT_EQ(fires_, (std::vector<Date>{kStart + 100.0, kStart + 110.0, kStart + 120.0}));
}

TEST_F(TimerTest, MissedRepeatsAreSkippedNotMadeUp) {
  ScopedTimer timer = counting(10.0, true);
  clock_->advance(35.0);  // the loop did not run meanwhile
  loop_.runUntilIdle();
  EXPECT_EQ(fires_.size(), 1u);
  // Due dates 10, 20 and 30 were missed and give one fire. The next date stays on the original
  // grid, the first multiple of 10 past 35.
  EXPECT_EQ(timer->fireDate(), kStart + 40.0);
}

TEST_F(TimerTest, RunForStepsFromDeadlineToDeadline) {
  ScopedTimer timer = counting(10.0, true);
  loop_.runFor(35.0);
  EXPECT_EQ(fires_, (std::vector<Date>{kStart + 10.0, kStart + 20.0, kStart + 30.0}));
  // runFor moves the clock to each due date before firing, so callbacks see exactly 10, 20 and 30;
  // it then stops at the requested 35.
  EXPECT_EQ(clock_->now(), kStart + 35.0);
}

// timer is the timer's mode, loop is the loop's current mode, and fires says whether one fire is
// expected within 2 s.
struct ModeCase {
  RunLoopMode timer;
  RunLoopMode loop;
  bool fires;
};

class TimerModeTest : public TimerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TimerModeTest, FiresOnlyInItsMode) {
  const ScopedTimer timer = counting(1.0, false, GetParam().timer);
  loop_.setCurrentMode(GetParam().loop);
  loop_.runFor(2.0);
  EXPECT_EQ(fires_.size(), GetParam().fires ? 1u : 0u);
}

// Common timers fire in both Default and Tracking; the others fire only in their own mode.
INSTANTIATE_TEST_SUITE_P(
    Modes, TimerModeTest,
    ::testing::Values(ModeCase{RunLoopMode::Default, RunLoopMode::Default, true},
                      ModeCase{RunLoopMode::Default, RunLoopMode::Tracking, false},
                      ModeCase{RunLoopMode::Tracking, RunLoopMode::Tracking, true},
                      ModeCase{RunLoopMode::Tracking, RunLoopMode::Default, false},
                      ModeCase{RunLoopMode::Common, RunLoopMode::Default, true},
                      ModeCase{RunLoopMode::Common, RunLoopMode::Tracking, true}));

TEST_F(TimerTest, TimerHeldBackByTrackingFiresOnceBackInDefault) {
  ScopedTimer timer = counting(10.0, true);
  loop_.setCurrentMode(RunLoopMode::Tracking);
  loop_.runFor(25.0);
  EXPECT_TRUE(fires_.empty());
  loop_.setCurrentMode(RunLoopMode::Default);
  loop_.runUntilIdle();
  // Held back through due dates 10 and 20, the timer fires once on its return at 25 and keeps its
  // grid, with the next fire due at 30.
  EXPECT_EQ(fires_, std::vector<Date>{kStart + 25.0});
  EXPECT_EQ(timer->fireDate(), kStart + 30.0);
}

TEST_F(TimerTest, CallbackMayInvalidateItselfAndOthersAndScheduleMore) {
  auto target = std::make_shared<int>(0);  // what the self-invalidating timer keeps alive
  const std::weak_ptr<int> weak_target = target;
  ScopedTimer other;
  ScopedTimer added;
  // Held, as an object holds its timer: invalidating must still let go of the callback.
  const std::shared_ptr<Timer> self =
      Timer::scheduled(1.0, true, RunLoopMode::Default,
                       [this, &other, &added, target = std::move(target)](Timer& timer) {
                         ++*target;
                         // Invalidating from inside its own callback releases the callback, which
                         // drops target even though self is still held.
                         timer.invalidate();
                         // other is assigned below, before the loop runs, so it is set here. It is
                         // due at the same 1 s but has not fired yet, so it never fires.
                         other->invalidate();
                         // A timer made during a fire is due one interval later, at 2 s.
                         added = counting(1.0, false);
                       });
  other = counting(1.0, true);  // due with `self`, but scheduled after it
  loop_.runFor(1.0);
  EXPECT_FALSE(self->isValid());
  EXPECT_TRUE(weak_target.expired());
  EXPECT_FALSE(other->isValid());
  EXPECT_TRUE(fires_.empty());
  loop_.runFor(1.0);
  EXPECT_EQ(fires_, std::vector<Date>{kStart + 2.0});
}

TEST_F(TimerTest, ScopedTimerInvalidatesOnDestructionAndReassignment) {
  std::weak_ptr<Timer> dropped;
  {
    auto timer = counting(1.0, true);
    dropped = timer;
    const ScopedTimer scoped = std::move(timer);
  }
  EXPECT_TRUE(dropped.expired());  // invalidated, so the loop let go of it

  const auto replaced = counting(1.0, true);
  const auto kept = Timer::scheduled(1.0, true, RunLoopMode::Default, [] {});
  ScopedTimer owner = replaced;
  owner = kept;
  // Reassigning invalidates the timer being replaced; moving the owner passes kept on without
  // invalidating it.
  EXPECT_FALSE(replaced->isValid());
  ScopedTimer moved = std::move(owner);
  EXPECT_EQ(moved.get(), kept.get());
  EXPECT_TRUE(kept->isValid());
  loop_.runFor(1.0);
  // kept's callback does nothing, and replaced was invalidated before its 1 s due date, so nothing
  // is recorded.
  EXPECT_TRUE(fires_.empty());
}

}  // namespace
}  // namespace platform
