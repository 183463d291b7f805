#include "platform/foundation/Timer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A repeating timer never repeats faster than this, so a zero interval cannot spin the loop.
constexpr TimeInterval kMinimumRepeatInterval = 0.0001;

}  // namespace

std::shared_ptr<Timer> Timer::scheduled(TimeInterval interval, bool repeats, RunLoopMode mode,
                                        std::function<void()> callback) {
  Callback adapted;
  if (callback) adapted = [callback = std::move(callback)](Timer&) { callback(); };
  return scheduled(interval, repeats, mode, std::move(adapted));
}

std::shared_ptr<Timer> Timer::scheduled(TimeInterval interval, bool repeats, RunLoopMode mode,
                                        Callback callback) {
  RunLoop& loop = RunLoop::main();
  const Date first = loop.now() + std::max(interval, 0.0);
  std::shared_ptr<Timer> timer(
      new Timer(loop, interval, repeats, mode, std::move(callback), first));
  loop.addTimer(timer);
  return timer;
}

Timer::Timer(RunLoop& loop, TimeInterval interval, bool repeats, RunLoopMode mode,
             Callback callback, Date first)
    : loop_(loop),
      interval_(interval),
      repeats_(repeats),
      mode_(mode),
      callback_(std::make_shared<const Callback>(std::move(callback))),
      fire_date_(first) {}

void Timer::fire() {
  if (!valid_) return;
  const auto self = shared_from_this();  // the callback may drop the last other reference
  const auto callback = callback_;
  if (*callback) (*callback)(*this);
  if (!repeats_) invalidate();
}

void Timer::setFireDate(Date date) {
  fire_date_ = date;
}

void Timer::invalidate() {
  if (!valid_) return;
  valid_ = false;
  const auto self = shared_from_this();
  // Released after the loop has let go, since the callback's captures may reach back into it.
  const auto callback = std::move(callback_);
  loop_.removeTimer(*this);
}

bool Timer::runsIn(RunLoopMode loop_mode) const {
  return mode_ == loop_mode || mode_ == RunLoopMode::Common;
}

void Timer::fireScheduled(Date now) {
  // Rescheduled before the callback runs, so a callback that sets the fire date has the last word.
  if (repeats_) fire_date_ = nextFireDate(now);
  fire();
}

Date Timer::nextFireDate(Date now) const {
  const TimeInterval step = std::max(interval_, kMinimumRepeatInterval);
  const double missed = std::floor(std::max(now - fire_date_, 0.0) / step);
  Date next = fire_date_ + (missed + 1) * step;
  if (next <= now) next += step;  // rounding
  return next;
}

ScopedTimer& ScopedTimer::operator=(ScopedTimer&& other) noexcept {
  if (this != &other) {
    reset();
    timer_ = std::move(other.timer_);
  }
  return *this;
}

void ScopedTimer::reset() {
  if (const auto timer = std::move(timer_)) timer->invalidate();
}

}  // namespace platform
