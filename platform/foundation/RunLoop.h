// RunLoop: the main run loop. It owns timers (in the default, tracking and common modes), the main
// queue (tasks posted from any thread), delayed tasks and the completions that background work
// hands back. Everything else in the application runs on the thread that runs it.
//
//   RunLoop& loop = RunLoop::main();
//   loop.post([] { ... });                  // any thread
//   loop.postAfter(2.0, [] { ... });        // any thread
//   loop.runFor(10.0);                      // tests on a ManualClock: advances the clock
//
// Background work that will post back (an HTTP transfer, a row insert) holds a PendingWork token
// while it runs, so runUntilIdle() waits for it instead of returning early.
//
// Main thread only, except post(), postAfter(), quit() and PendingWork, which any thread may use.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"

namespace platform {

class Timer;

enum class RunLoopMode { Default, Tracking, Common };

class RunLoop {
 public:
  using Task = std::function<void()>;

  // The process's main run loop. Starts on a SystemClock.
  static RunLoop& main();

  RunLoop();
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  const Clock& clock() const { return *clock_; }
  Date now() const { return clock_->now(); }
  void setClock(std::shared_ptr<Clock> clock);

  // The mode the loop runs in; Default unless the user is dragging (Tracking).
  RunLoopMode currentMode() const { return mode_; }
  void setCurrentMode(RunLoopMode mode) { mode_ = mode; }

  // Thread-safe: queues a task for the next pass of the loop.
  void post(Task task);
  // Thread-safe: runs the task on this loop once `delay` seconds have passed, whatever the mode.
  // Tasks due at the same time run in the order they were posted.
  void postAfter(TimeInterval delay, Task task);

  // Marks background work in flight; the loop counts it as not idle until the token is gone.
  class PendingWork {
   public:
    explicit PendingWork(RunLoop& loop);
    ~PendingWork();
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;

   private:
    RunLoop& loop_;
  };
  std::shared_ptr<PendingWork> beginPendingWork() { return std::make_shared<PendingWork>(*this); }

  // Runs everything that is due now, waiting for pending background work to post back. Never
  // advances a manual clock.
  void runUntilIdle();
  // Runs for `seconds` of clock time. A manual clock is advanced from deadline to deadline; the
  // system clock is waited on.
  void runFor(TimeInterval seconds);
  // Runs until `done` holds or `timeout` seconds of real time have passed; true when done. A manual
  // clock is not advanced.
  bool runUntil(const std::function<bool()>& done, TimeInterval timeout);
  // Runs until quit() is called (the device).
  void run();
  void quit();

  // Drops every task, invalidates every timer and goes back to the default mode (between tests).
  void reset();

 private:
  friend class Timer;
  struct Delayed {
    Date due;
    std::uint64_t sequence;
    Task task;
  };

  void addTimer(const std::shared_ptr<Timer>& timer);
  void removeTimer(const Timer& timer);
  // One pass: posted tasks, then due delayed tasks, then due timers of the current mode. True when
  // anything ran.
  bool runReadyWork();
  bool runPostedTasks();
  bool runDueDelayedTasks();
  bool runDueTimers();
  // The earliest fire date of a timer of the current mode or due date of a delayed task.
  std::optional<Date> nextDeadline();
  std::optional<Date> nextDeadlineLocked() const;  // mutex_ held
  // The clock when it is a ManualClock, which runFor() advances; null on the system clock.
  ManualClock* manualClock() const;
  // The real time at which the clock shows `date`: never, on a manual clock. Capped at an hour
  // ahead, since a wait that ends early only costs one more pass.
  std::chrono::steady_clock::time_point wakeTime(Date date) const;
  // Blocks until a task is posted, a delayed task is added, the clock reaches `until` or the next
  // deadline, or the real time `real_limit` comes.
  void waitForWork(Date until, std::chrono::steady_clock::time_point real_limit =
                                   std::chrono::steady_clock::time_point::max());
  // Blocks while background work is in flight and nothing is posted; true when the loop is idle.
  bool waitWhilePending();

  std::shared_ptr<Clock> clock_;
  RunLoopMode mode_ = RunLoopMode::Default;
  std::vector<std::shared_ptr<Timer>> timers_;
  bool quit_ = false;  // set by a task that quit() posts, so only the main thread touches it

  // Shared with other threads.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> posted_;
  std::vector<Delayed> delayed_;
  std::uint64_t sequence_ = 0;
  int pending_work_ = 0;
};

}  // namespace platform
