// Helpers shared by the UI tests: a window to put views in, the main run loop on a manual clock
// for the length of one test, and names for parameterised cases.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace platform::ui::test {

class TestWindow final : public View {
 public:
  static std::shared_ptr<TestWindow> create(Rect frame = {0, 0, 320, 480}) {
    return std::shared_ptr<TestWindow>(new TestWindow(frame));
  }
  bool isWindow() const override { return true; }

 private:
  explicit TestWindow(Rect frame) : View(frame) {}
};

// Puts the main run loop on a manual clock; drops what is left in it afterwards.
class ManualRunLoop {
 public:
  ManualRunLoop() {
    RunLoop::main().reset();
    RunLoop::main().setClock(clock);
  }
  ~ManualRunLoop() { RunLoop::main().reset(); }
  ManualRunLoop(const ManualRunLoop&) = delete;
  ManualRunLoop& operator=(const ManualRunLoop&) = delete;

  RunLoop& loop() { return RunLoop::main(); }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
};

}  // namespace platform::ui::test
