/*
 * Tests the per-view keyboard tasks. setupTaskOnKeybardWillShow and setupTaskOnKeybardWillHide
 * keep one task per view and run it when the matching will-show or will-hide notification arrives,
 * passing the keyboard's end frame converted into that view's coordinates. The cleanup and getter
 * calls remove and read that task. The fixture places a form at (10, 20) in a test window and
 * records each call with its frame, so the expected frames are keyboard frames shifted by (−10,
 * −20).
 */
#include "app/ui/CRBoostViewKeyboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Keyboard.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace CRBoost::view {
namespace {

using platform::ui::Keyboard;
using platform::ui::Rect;
using platform::ui::View;
using platform::ui::test::TestWindow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A keyboard 216 high, first below a 480-high screen and then shown at its bottom, at y = 480 −
// 216 = 264.
constexpr Rect kBelow{0, 480, 320, 216};
constexpr Rect kShown{0, 264, 320, 216};

// A form at (10, 20) in a window, and what its tasks were given.
class CRBoostViewKeyboardTest : public ::testing::Test {
 protected:
  CRBoostViewKeyboardTest() { window_->addSubview(form_); }

  KeyboardTask record(std::string name) {
    // The name is copied into the closure, and this gives the closure access to calls_.
    return [this, name](Rect frame) { calls_.push_back({name, frame}); };
  }

  struct Call {
    std::string name;
    Rect frame;
    // Defaulted equality lets ElementsAre compare whole calls.
    bool operator==(const Call&) const = default;
  };

  std::shared_ptr<TestWindow> window_ = TestWindow::create();
  std::shared_ptr<View> form_ = View::create({10, 20, 300, 400});
  std::vector<Call> calls_;
};

TEST_F(CRBoostViewKeyboardTest, TasksGetTheEndFrameInTheViewsCoordinates) {
  setupTaskOnKeybardWillShow(form_, record("show"));
  setupTaskOnKeybardWillHide(form_, record("hide"));
  Keyboard::post(Keyboard::kWillShowNotification, kBelow, kShown);
  // Did-show runs no task, so only two calls are recorded.
  Keyboard::post(Keyboard::kDidShowNotification, kBelow, kShown);
  Keyboard::post(Keyboard::kWillHideNotification, kShown, kBelow);
  // The shown end frame at (0, 264) becomes (−10, 244) in form coordinates, and the hidden one at
  // (0, 480) becomes (−10, 460).
  EXPECT_THAT(calls_,
              ElementsAre(Call{"show", {-10, 244, 320, 216}}, Call{"hide", {-10, 460, 320, 216}}));
}

TEST_F(CRBoostViewKeyboardTest, ANewTaskReplacesTheOldOneAndCleanupEndsIt) {
  setupTaskOnKeybardWillShow(form_, record("first"));
  // A second task replaces the first, so only "second" runs.
  setupTaskOnKeybardWillShow(form_, record("second"));
  Keyboard::post(Keyboard::kWillShowNotification, kBelow, kShown);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].name, "second");

  EXPECT_TRUE(keyboardWillShowTask(form_));
  cleanupKeyboardWillShowObserver(form_);
  cleanupKeyboardWillShowObserver(form_);  // nothing kept: nothing to do
  EXPECT_FALSE(keyboardWillShowTask(form_));
  Keyboard::post(Keyboard::kWillShowNotification, kBelow, kShown);
  EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(CRBoostViewKeyboardTest, AnEmptyTaskObservesNothing) {
  setupTaskOnKeybardWillHide(form_, record("hide"));
  // An empty function clears the kept task instead of storing an empty one.
  setupTaskOnKeybardWillHide(form_, {});
  EXPECT_FALSE(keyboardWillHideTask(form_));
  Keyboard::post(Keyboard::kWillHideNotification, kShown, kBelow);
  EXPECT_THAT(calls_, IsEmpty());
}

TEST_F(CRBoostViewKeyboardTest, ObservationEndsWhenTheViewGoesAway) {
  auto captured = std::make_shared<int>(0);
  const std::weak_ptr<int> released = captured;
  auto field = View::create();
  // The task owns captured, so once the test drops its own copy the task is the only owner.
  setupTaskOnKeybardWillShow(field, [captured](Rect) { ++*captured; });
  captured.reset();
  Keyboard::post(Keyboard::kWillShowNotification, kBelow, kShown);
  EXPECT_EQ(*released.lock(), 1);

  // The later post checks that no observer still reaches the released view or its task.
  field.reset();
  EXPECT_TRUE(released.expired());  // the task went with the view
  Keyboard::post(Keyboard::kWillShowNotification, kBelow, kShown);
}

TEST_F(CRBoostViewKeyboardTest, ATaskMayEndItselfWhileItRuns) {
  setupTaskOnKeybardWillShow(form_, [this](Rect frame) {
    // Removing the observer from inside its own task is allowed; the next post finds nothing to
    // run.
    cleanupKeyboardWillShowObserver(form_);
    calls_.push_back({"once", frame});
  });
  Keyboard::post(Keyboard::kWillShowNotification, kBelow, kShown);
  Keyboard::post(Keyboard::kWillShowNotification, kBelow, kShown);
  EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(CRBoostViewKeyboardTest, TheHandlerCanBeCalledDirectly) {
  setupTaskOnKeybardWillHide(form_, record("hide"));
  const platform::Notification hidden{
      Keyboard::kWillHideNotification, {}, {}};  // no frame: the zero rectangle
  // Direct calls run the view's matching task, and the zero frame converts to (−10, −20) in form
  // coordinates. Will-show finds no task, and a null view is ignored.
  keyboardWillHide(form_, hidden);
  keyboardWillShow(form_, hidden);  // no will-show task: nothing
  keyboardWillHide(nullptr, hidden);
  EXPECT_THAT(calls_, ElementsAre(Call{"hide", {-10, -20, 0, 0}}));
}

}  // namespace
}  // namespace CRBoost::view
