// A window to put views in, for the UI tests.
#pragma once

#include <memory>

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

}  // namespace platform::ui::test
