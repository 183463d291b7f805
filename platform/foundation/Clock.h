// Clock: where time comes from. The device uses SystemClock; tests use ManualClock and move it
// with RunLoop::runFor(). Times are seconds since 1970-01-01 UTC, as doubles.
//
//   auto clock = std::make_shared<ManualClock>(1'700'000'000.0);
//   RunLoop::main().setClock(clock);
#pragma once

#include <atomic>
#include <limits>

namespace platform {

using TimeInterval = double;  // seconds
using Date = double;          // seconds since 1970-01-01 UTC

// A fire date far enough away that a timer set to it never fires ("the distant future").
inline constexpr Date kDistantFuture = 64'092'211'200.0;  // year 4001

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date now() const = 0;
  // True when the clock only moves when told to (the run loop then advances it to the next
  // deadline instead of sleeping).
  virtual bool isManual() const = 0;
};

class SystemClock final : public Clock {
 public:
  Date now() const override;
  bool isManual() const override { return false; }
};

// Thread-safe: background threads may read it while the main thread advances it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(Date start = 1'700'000'000.0) : now_(start) {}
  Date now() const override { return now_.load(); }
  bool isManual() const override { return true; }
  void set(Date date) { now_.store(date); }
  void advance(TimeInterval seconds) { now_.store(now_.load() + seconds); }

 private:
  std::atomic<Date> now_;
};

}  // namespace platform
