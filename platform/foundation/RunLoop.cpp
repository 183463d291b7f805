/*
 * Runs a single-threaded loop in which each pass runs posted tasks, then delayed tasks whose due
 * date has come, then due timers of the current mode. Other threads touch only posted_, delayed_,
 * sequence_ and pending_work_, always under mutex_, and notify wake_ so a waiting loop rechecks
 * them. The run methods differ in when they stop and how they wait. runUntilIdle also waits out
 * PendingWork tokens, runFor on a ManualClock jumps the clock from deadline to deadline instead of
 * sleeping, and runUntil is bounded by real steady time.
 */
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <iterator>

#include "platform/foundation/Timer.h"

namespace platform {

using SteadyClock = std::chrono::steady_clock;

RunLoop& RunLoop::main() {
  // A function-local static, so it is built on the first call and that first construction is
  // thread-safe.
  static RunLoop loop;
  return loop;
}

RunLoop::RunLoop() : clock_(std::make_shared<SystemClock>()) {}

// Timers and tasks are let go while the loop is still whole, since their captures may call into it.
RunLoop::~RunLoop() {
  reset();
}

void RunLoop::setClock(std::shared_ptr<Clock> clock) {
  clock_ = std::move(clock);
}

void RunLoop::post(Task task) {
  {
    const std::lock_guard lock(mutex_);
    posted_.push_back(std::move(task));
  }
  wake_.notify_all();
}

void RunLoop::postAfter(TimeInterval delay, Task task) {
  const Date due = now() + delay;
  {
    const std::lock_guard lock(mutex_);
    // The bump of sequence_ also tells a waiting waitForWork() that a delayed task was added,
    // since its wake condition compares sequence_ with the value it saw.
    delayed_.push_back({due, sequence_++, std::move(task)});
  }
  wake_.notify_all();
}

RunLoop::PendingWork::PendingWork(RunLoop& loop) : loop_(loop) {
  const std::lock_guard lock(loop_.mutex_);
  // waitWhilePending() waits for this count to reach zero.
  ++loop_.pending_work_;
}

RunLoop::PendingWork::~PendingWork() {
  {
    const std::lock_guard lock(loop_.mutex_);
    --loop_.pending_work_;
  }
  loop_.wake_.notify_all();
}

void RunLoop::runUntilIdle() {
  // The inner loop drains passes until one runs nothing; the outer loop repeats when
  // waitWhilePending() returns false because a task was posted while work was pending.
  do {
    while (runReadyWork()) {
    }
  } while (!waitWhilePending());
}

void RunLoop::runFor(TimeInterval seconds) {
  const Date end = now() + seconds;
  if (manualClock() == nullptr) {
    while (true) {
      const bool worked = runReadyWork();
      // Checked after the pass, so work due by the end still runs once before returning.
      if (now() >= end) return;
      if (!worked) waitForWork(end);
    }
  }
  while (true) {
    runUntilIdle();
    // Example: manual clock at 0, runFor(10), a timer at 3 and a delayed task at 12. The clock is
    // set to 3 and the timer runs; then 12 > 10 breaks the loop and the clock is set to 10.
    const std::optional<Date> next = nextDeadline();
    if (!next || *next > end) break;
    // Looked up at each step: a task may have swapped the clock.
    if (ManualClock* clock = manualClock(); clock && *next > now()) clock->set(*next);
  }
  // The clock only moves forward; if a task already set it past the end, it stays.
  if (ManualClock* clock = manualClock(); clock && end > now()) clock->set(end);
}

bool RunLoop::runUntil(const std::function<bool()>& done, TimeInterval timeout) {
  // Real steady time, so a ManualClock that never moves cannot stall the timeout.
  const auto limit = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                              std::chrono::duration<double>(timeout));
  while (true) {
    const bool worked = runReadyWork();
    // Checked after every pass, so a condition that already holds returns after a single pass.
    if (done()) return true;
    if (SteadyClock::now() >= limit) return false;
    if (!worked) waitForWork(kDistantFuture, limit);
  }
}

void RunLoop::run() {
  // Cleared on entry so a stale quit does not end this run, and on exit so the next run starts
  // fresh.
  quit_ = false;
  while (!quit_) {
    if (!runReadyWork()) waitForWork(kDistantFuture);
  }
  quit_ = false;
}

void RunLoop::quit() {
  post([this] { quit_ = true; });
}

void RunLoop::reset() {
  // Taken out under the lock and destroyed only when this function returns, so captures whose
  // destructors post back do not take mutex_ while it is held.
  std::deque<Task> posted;
  std::vector<Delayed> delayed;
  {
    const std::lock_guard lock(mutex_);
    posted.swap(posted_);
    delayed.swap(delayed_);
  }
  // timers_ is emptied first, so any change invalidate() makes to it cannot disturb this
  // iteration.
  for (const auto timers = std::move(timers_); const auto& timer : timers) timer->invalidate();
  mode_ = RunLoopMode::Default;
  quit_ = false;
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer) {
  timers_.push_back(timer);
}

void RunLoop::removeTimer(const Timer& timer) {
  std::erase_if(timers_, [&timer](const auto& scheduled) { return scheduled.get() == &timer; });
}

bool RunLoop::runReadyWork() {
  // All three run on every pass; joining the calls with || would skip the later steps once an
  // earlier one ran.
  const bool posted = runPostedTasks();
  const bool delayed = runDueDelayedTasks();
  const bool timers = runDueTimers();
  return posted || delayed || timers;
}

bool RunLoop::runPostedTasks() {
  std::deque<Task> tasks;
  {
    const std::lock_guard lock(mutex_);
    tasks.swap(posted_);  // tasks posted from now on wait for the next pass
  }
  for (auto& task : tasks) {
    if (task) task();
  }
  return !tasks.empty();
}

bool RunLoop::runDueDelayedTasks() {
  const Date time = now();
  std::vector<Delayed> due;
  {
    const std::lock_guard lock(mutex_);
    // partition is not stable, hence the sort below.
    const auto later = std::partition(delayed_.begin(), delayed_.end(),
                                      [time](const Delayed& item) { return item.due <= time; });
    due.assign(std::make_move_iterator(delayed_.begin()), std::make_move_iterator(later));
    delayed_.erase(delayed_.begin(), later);
  }
  // Example: B (due 5, seq 0), A (due 5, seq 1) and C (due 4) run as C, B, A.
  std::ranges::sort(due, [](const Delayed& a, const Delayed& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (auto& item : due) {
    if (item.task) item.task();
  }
  return !due.empty();
}

bool RunLoop::runDueTimers() {
  const Date time = now();
  const auto isDue = [this, time](const Timer& timer) {
    return timer.isValid() && timer.runsIn(mode_) && timer.fireDate() <= time;
  };
  // A snapshot: callbacks may schedule, invalidate or reschedule any timer, themselves included.
  std::vector<std::shared_ptr<Timer>> due;
  std::ranges::copy_if(timers_, std::back_inserter(due),
                       [&isDue](const auto& timer) { return isDue(*timer); });
  std::ranges::stable_sort(due, {}, &Timer::fireDate);
  for (const auto& timer : due) {
    // Rechecked because an earlier callback may have invalidated or rescheduled this timer; every
    // timer fires with the same pass time.
    if (isDue(*timer)) timer->fireScheduled(time);
  }
  return !due.empty();
}

std::optional<Date> RunLoop::nextDeadline() {
  const std::lock_guard lock(mutex_);
  return nextDeadlineLocked();
}

std::optional<Date> RunLoop::nextDeadlineLocked() const {
  std::optional<Date> next;
  const auto consider = [&next](Date date) {
    // kDistantFuture and later count as no deadline, so runFor() never moves the clock there.
    if (date < kDistantFuture && (!next || date < *next)) next = date;
  };
  for (const auto& timer : timers_) {
    if (timer->runsIn(mode_)) consider(timer->fireDate());
  }
  for (const auto& item : delayed_) consider(item.due);
  return next;
}

ManualClock* RunLoop::manualClock() const {
  return dynamic_cast<ManualClock*>(clock_.get());
}

SteadyClock::time_point RunLoop::wakeTime(Date date) const {
  if (manualClock() != nullptr) return SteadyClock::time_point::max();
  // A date already past gives no wait; anything further than an hour ahead is capped at an hour.
  const std::chrono::duration<double> wait(std::clamp(date - now(), 0.0, 3600.0));
  return SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(wait);
}

void RunLoop::waitForWork(Date until, SteadyClock::time_point real_limit) {
  std::unique_lock lock(mutex_);
  // Worked out under the lock that postAfter() takes, so a delayed task added meanwhile is seen.
  const Date deadline = std::min(until, nextDeadlineLocked().value_or(until));
  const auto limit = std::min(real_limit, wakeTime(deadline));
  const auto sequence = sequence_;
  const auto woken = [this, sequence] { return !posted_.empty() || sequence_ != sequence; };
  // With no limit, the untimed wait is used instead of a deadline at the clock's maximum.
  if (limit == SteadyClock::time_point::max()) {
    wake_.wait(lock, woken);
  } else {
    wake_.wait_until(lock, limit, woken);
  }
}

bool RunLoop::waitWhilePending() {
  std::unique_lock lock(mutex_);
  // Wakes on a posted task or when the last token goes; true only when nothing was posted.
  wake_.wait(lock, [this] { return !posted_.empty() || pending_work_ == 0; });
  return posted_.empty();
}

}  // namespace platform
