/*
 * Checks a scroll view's delegate callbacks, the run-loop mode during a drag, how dragged offsets
 * are clamped and when changes are reported. RecordingScrollDelegate appends one line per callback
 * and tags it when the main run loop is in tracking mode, so each test checks order and mode in a
 * single list. The fixture gives a 320 by 500 view content 800 high and attaches the delegate
 * before every test.
 */
#include "platform/ui/ScrollView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Timer.h"
#include "tests/support/CaseName.h"
#include "tests/support/MainLoopFixture.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Logs each callback with the run loop's mode at that moment.
class RecordingScrollDelegate final : public ScrollViewDelegate {
 public:
  void scrollViewDidScroll(ScrollView& v) override {
    // The offset is cast to int so a log line reads exactly like "didScroll 120", with no fraction
    // to match.
    note("didScroll " + std::to_string(static_cast<int>(v.contentOffset().y)));
  }
  void scrollViewWillBeginDragging(ScrollView&) override { note("willBeginDragging"); }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    note(decelerate ? "didEndDragging decelerating" : "didEndDragging");
  }
  void scrollViewWillBeginDecelerating(ScrollView&) override { note("willBeginDecelerating"); }
  void scrollViewDidEndDecelerating(ScrollView&) override { note("didEndDecelerating"); }

  std::vector<std::string> log;

 private:
  void note(const std::string& what) {
    // Reading the mode inside each callback is what lets the tests show that callbacks run while
    // tracking and that the mode is back to Default afterwards.
    bool tracking = RunLoop::main().currentMode() == RunLoopMode::Tracking;
    log.push_back(what + (tracking ? " [tracking]" : ""));
  }
};

class ScrollViewTest : public support::MainLoopFixture {
 protected:
  void SetUp() override {
    // 800 points of content in a 500-high view makes 300 the largest dragged offset, which the
    // PastTheEnd case expects.
    scroll_->setContentSize({320, 800});
    scroll_->setDelegate(delegate_);
  }

  std::shared_ptr<ScrollView> scroll_ = ScrollView::create({0, 0, 320, 500});
  std::shared_ptr<RecordingScrollDelegate> delegate_ = std::make_shared<RecordingScrollDelegate>();
};

TEST_F(ScrollViewTest, ADragCallsTheDelegateInOrderInTheTrackingMode) {
  EXPECT_TRUE(scroll_->drag({0, 120}));
  EXPECT_THAT(delegate_->log, ElementsAre("willBeginDragging [tracking]",
                                          "didScroll 120 [tracking]", "didEndDragging [tracking]"));
  EXPECT_EQ(RunLoop::main().currentMode(), RunLoopMode::Default);

  delegate_->log.clear();
  // With the second argument true, the drag ends decelerating and both deceleration callbacks
  // follow, all still inside tracking mode.
  EXPECT_TRUE(scroll_->drag({0, 200}, true));
  EXPECT_THAT(delegate_->log,
              ElementsAre("willBeginDragging [tracking]", "didScroll 200 [tracking]",
                          "didEndDragging decelerating [tracking]",
                          "willBeginDecelerating [tracking]", "didEndDecelerating [tracking]"));
}

TEST_F(ScrollViewTest, DefaultModeTimersWaitWhileTheFingerIsDown) {
  int fired = 0;
  ScopedTimer poll = Timer::scheduled(1.0, false, RunLoopMode::Default, [&fired] { ++fired; });
  ASSERT_TRUE(scroll_->beginDragging());
  // Five seconds pass while the finger is down and the loop is in tracking mode, yet the timer
  // scheduled only for Default mode does not fire.
  loop_.runFor(5.0);
  EXPECT_EQ(fired, 0);
  scroll_->endDragging();
  // Once dragging ends the loop is back in Default mode, and the held timer fires exactly once.
  loop_.runUntilIdle();
  EXPECT_EQ(fired, 1);
}

// One drag: the content inset to set, where the drag aims and the offset the view must settle on.
struct DragCase {
  const char* name;
  EdgeInsets inset;
  Point target;
  Point settled;
};

class ScrollRangeTest : public ScrollViewTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollRangeTest, ADragSettlesWithinTheScrollableRange) {
  scroll_->setContentInset(GetParam().inset);
  scroll_->drag(GetParam().target);
  EXPECT_EQ(scroll_->contentOffset(), GetParam().settled);
}

// A top inset of 20 allows offsets down to -20, and a bottom inset of 30 raises the end from 300
// to 330; x stays 0 because content and view are both 320 wide.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ScrollRangeTest,
    ::testing::Values(DragCase{"Inside", {}, {0, 120}, {0, 120}},
                      DragCase{"PastTheEnd", {}, {0, 1000}, {0, 300}},
                      DragCase{"BeforeTheStart", {}, {-5, -50}, {0, 0}},
                      DragCase{"IntoTheInsets", {20, 0, 30, 0}, {0, -50}, {0, -20}},
                      DragCase{"PastTheBottomInset", {20, 0, 30, 0}, {0, 1000}, {0, 330}}),
    support::CaseName());

TEST_F(ScrollViewTest, NothingMovesWhileScrollingIsOff) {
  scroll_->setScrollEnabled(false);
  // With scrolling off, the drag reports false, calls no delegate method and never enters tracking
  // mode.
  EXPECT_FALSE(scroll_->drag({0, 100}));
  EXPECT_THAT(delegate_->log, IsEmpty());
  EXPECT_EQ(RunLoop::main().currentMode(), RunLoopMode::Default);
}

TEST_F(ScrollViewTest, OnlyARealChangeIsReported) {
  int size_changes = 0;
  scroll_->onContentSizeChange = [&size_changes] { ++size_changes; };
  // Setting the size and offset the view already has fires neither the size hook nor didScroll.
  scroll_->setContentSize({320, 800});
  scroll_->setContentOffset({0, 0}, true);
  EXPECT_EQ(size_changes, 0);
  EXPECT_THAT(delegate_->log, IsEmpty());

  // Growing the content to 900 is a real change and fires the size hook once; the offset of -40
  // below stays as given.
  scroll_->setContentSize({320, 900});
  scroll_->setContentOffset({0, -40}, true);  // programmatic offsets are not clamped
  EXPECT_EQ(size_changes, 1);
  EXPECT_THAT(delegate_->log, ElementsAre("didScroll -40"));
}

}  // namespace
}  // namespace platform::ui
