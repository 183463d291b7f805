// Timer: a one-shot or repeating timer on the main run loop.
//
// The run loop keeps a scheduled timer alive until it is invalidated (or, for a one-shot timer,
// until it has fired). An object that owns a timer holds it in a ScopedTimer, which invalidates it
// when the object goes away, so the timer can never call into a dead object.
//
//   ScopedTimer poll_ = Timer::repeating(10.0, RunLoopMode::Default, [this] { tick(); });
//   poll_->setFireDate(kDistantFuture);   // park
//   poll_->setFireDate(clock.now());      // resume: fires on the next pass
//
// Missed repeats are skipped, not made up. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Callback = std::function<void(Timer&)>;

  // Creates a timer and schedules it on the main run loop; first fire `interval` from now.
  static std::shared_ptr<Timer> scheduled(TimeInterval interval, bool repeats, RunLoopMode mode,
                                          std::function<void()> callback);
  static std::shared_ptr<Timer> scheduled(TimeInterval interval, bool repeats, RunLoopMode mode,
                                          Callback callback);
  // The same, read at the call: a timer that fires every `interval`, or once after it.
  static std::shared_ptr<Timer> repeating(TimeInterval interval, RunLoopMode mode,
                                          std::function<void()> callback) {
    return scheduled(interval, true, mode, std::move(callback));
  }
  static std::shared_ptr<Timer> singleShot(TimeInterval interval, RunLoopMode mode,
                                           std::function<void()> callback) {
    return scheduled(interval, false, mode, std::move(callback));
  }

  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Runs the callback now. The schedule of a repeating timer is left alone; a one-shot timer is
  // invalidated after it fires.
  void fire();
  // Next fire date; a date not later than now fires on the next pass, kDistantFuture parks.
  void setFireDate(Date date);
  Date fireDate() const { return fire_date_; }
  void invalidate();
  bool isValid() const { return valid_; }
  TimeInterval timeInterval() const { return interval_; }
  bool repeats() const { return repeats_; }
  RunLoopMode mode() const { return mode_; }

 private:
  friend class RunLoop;
  Timer(RunLoop& loop, TimeInterval interval, bool repeats, RunLoopMode mode, Callback callback,
        Date first);
  bool runsIn(RunLoopMode loop_mode) const;
  // Called by the run loop when the fire date has come.
  void fireScheduled(Date now);
  // The first date after `now` on the grid of the current fire date, so missed repeats are skipped.
  Date nextFireDate(Date now) const;

  RunLoop& loop_;
  TimeInterval interval_;
  bool repeats_;
  RunLoopMode mode_;
  // Shared so that a callback that invalidates its own timer is not destroyed while it runs.
  std::shared_ptr<const Callback> callback_;
  Date fire_date_;
  bool valid_ = true;
};

// Owns a timer: invalidates it on destruction or reassignment. Move-only.
class ScopedTimer {
 public:
  ScopedTimer() = default;
  // Implicit, so that a member can be given Timer::scheduled(...) directly.
  ScopedTimer(std::shared_ptr<Timer> timer) : timer_(std::move(timer)) {}
  ScopedTimer(ScopedTimer&& other) noexcept = default;
  ScopedTimer& operator=(ScopedTimer&& other) noexcept;
  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;
  ~ScopedTimer() { reset(); }

  void reset();
  Timer* get() const { return timer_.get(); }
  Timer* operator->() const { return timer_.get(); }
  explicit operator bool() const { return timer_ != nullptr; }

 private:
  std::shared_ptr<Timer> timer_;
};

}  // namespace platform
