/*
 * Tests a progress overlay shown over a view. A main-loop fixture advances simulated time through
 * loop_, so delays and fades can be checked step by step. After its delay, a hide marks the
 * overlay not shown with alpha 0 at once; after kFade the overlay leaves its superview and runs
 * completionBlock. Showing again, or removing the overlay, cancels timers still pending. Static
 * helpers create an overlay, find the frontmost shown one in a view and hide it.
 */
#include "platform/ui/ProgressHUD.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/MainLoopFixture.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr TimeInterval kFade = ProgressHUD::kAnimationDuration;

class ProgressHUDTest : public support::MainLoopFixture {
 protected:
  // Counts completions of the overlay's hides.
  void countHides(ProgressHUD& hud) {
    hud.completionBlock = [this] { ++hides_; };
  }

  // Its 320 by 480 bounds put the overlay's center at (160, 240).
  std::shared_ptr<View> root_ = View::create({0, 0, 320, 480});
  int hides_ = 0;
};

TEST_F(ProgressHUDTest, TextOverlayHidesAfterItsDelayAndLeavesTheView) {
  // Kept only as a weak pointer, so the root view's subview list becomes the sole owner once hud
  // is reset.
  std::weak_ptr<ProgressHUD> weak = ProgressHUD::showText(root_, "网络故障，请检查网络", 2.0);
  auto hud = weak.lock();
  ASSERT_NE(hud, nullptr);
  countHides(*hud);
  EXPECT_THAT(root_->subviews(), ElementsAre(hud));
  EXPECT_EQ(hud->mode(), ProgressHUDMode::Text);
  EXPECT_EQ(hud->labelText(), "网络故障，请检查网络");
  EXPECT_EQ(hud->frame(), root_->bounds());
  EXPECT_TRUE(hud->isShown());
  EXPECT_EQ(hud->alpha(), 1.0);
  hud.reset();  // only the view holds it now, as with the screens

  // After 1.9 of the 2.0 second delay the overlay is still shown; the next 0.1 reaches the delay.
  loop_.runFor(1.9);
  ASSERT_FALSE(weak.expired());
  EXPECT_TRUE(weak.lock()->isShown());

  loop_.runFor(0.1);
  ASSERT_FALSE(weak.expired()) << "still fading out";
  EXPECT_FALSE(weak.lock()->isShown());
  EXPECT_EQ(weak.lock()->alpha(), 0.0);

  // Once the fade ends, the view drops the overlay and with it the last owner, so the weak pointer
  // expires and the completion has run once.
  loop_.runFor(kFade);
  EXPECT_THAT(root_->subviews(), IsEmpty());
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(hides_, 1);
}

TEST_F(ProgressHUDTest, ShowingAgainCancelsThePendingHide) {
  auto hud = ProgressHUD::showHUDAddedTo(root_, true);
  hud->hide(true, 2.0);
  loop_.runFor(1.0);
  // Showing at 1.0 cancels the hide due at 2.0, so the overlay stays shown through 6.0.
  hud->show(true);
  loop_.runFor(5.0);
  EXPECT_TRUE(hud->isShown());
  EXPECT_EQ(hud->superview(), root_);
}

TEST_F(ProgressHUDTest, ShowingDuringTheFadeKeepsItInTheView) {
  auto hud = ProgressHUD::showHUDAddedTo(root_, true);
  countHides(*hud);
  hud->hide(true);
  loop_.runFor(kFade / 2);
  // Showing halfway through the fade keeps the overlay in the view, and the completion never runs.
  hud->show(true);
  loop_.runFor(kFade);
  EXPECT_TRUE(hud->isShown());
  EXPECT_EQ(hud->superview(), root_);
  EXPECT_EQ(hides_, 0);
}

TEST_F(ProgressHUDTest, LaterDelayedHideReplacesTheEarlierOne) {
  auto hud = ProgressHUD::showHUDAddedTo(root_, false);
  hud->hide(false, 1.0);
  // The later delay replaces the earlier one: still shown at 2.0, then hidden and removed at 3.0
  // without a fade.
  hud->hide(false, 3.0);
  loop_.runFor(2.0);
  EXPECT_TRUE(hud->isShown());
  loop_.runFor(1.0);
  EXPECT_FALSE(hud->isShown());
  EXPECT_EQ(hud->superview(), nullptr);
}

TEST_F(ProgressHUDTest, SecondHideDoesNothing) {
  auto hud = ProgressHUD::showHUDAddedTo(root_, false);
  countHides(*hud);
  hud->hide(false);
  // Only the first hide counts; later hides, even a delayed animated one, add no completion.
  hud->hide(false);
  hud->hide(true, 0.5);
  loop_.runFor(2.0);
  EXPECT_EQ(hides_, 1);
}

TEST_F(ProgressHUDTest, HiddenOverlayStaysInItsViewUnlessAskedToLeave) {
  // An overlay made with create is neither added nor shown, and hiding it does not remove it from
  // its view, unlike overlays from showHUDAddedTo.
  auto hud = ProgressHUD::create(root_->bounds());
  EXPECT_FALSE(hud->isShown());
  EXPECT_EQ(hud->alpha(), 0.0) << "a new overlay is not visible";
  root_->addSubview(hud);
  hud->show(false);
  hud->hide(false);
  EXPECT_EQ(hud->superview(), root_);
  EXPECT_EQ(hud->alpha(), 0.0);
}

TEST_F(ProgressHUDTest, AnnularProgressIsKept) {
  auto hud = ProgressHUD::showHUDAddedTo(root_, true);
  hud->setTaskInProgress(true);
  hud->setMode(ProgressHUDMode::AnnularDeterminate);
  hud->setProgress(0.42f);
  hud->setLabelText("上传成功");
  EXPECT_EQ(hud->mode(), ProgressHUDMode::AnnularDeterminate);
  EXPECT_FLOAT_EQ(hud->progress(), 0.42f);
  EXPECT_TRUE(hud->taskInProgress());
}

TEST_F(ProgressHUDTest, LookupAndHideForViewFindTheFrontShownOverlay) {
  EXPECT_EQ(ProgressHUD::HUDForView(root_), nullptr);
  EXPECT_FALSE(ProgressHUD::hideHUDForView(root_, false));
  EXPECT_EQ(ProgressHUD::HUDForView(nullptr), nullptr);
  EXPECT_EQ(ProgressHUD::showText(nullptr, "x", 1.0), nullptr);

  auto back = ProgressHUD::showHUDAddedTo(root_, false);
  auto front = ProgressHUD::showHUDAddedTo(root_, false);
  // A plain view in front is skipped, so the lookup still finds the front overlay.
  root_->addSubview(View::create());
  EXPECT_EQ(ProgressHUD::HUDForView(root_), front);

  EXPECT_TRUE(ProgressHUD::hideHUDForView(root_, true));
  EXPECT_FALSE(front->isShown());
  // The fading overlay is still a subview, but it is no longer shown, so the lookup passes over
  // it.
  EXPECT_EQ(ProgressHUD::HUDForView(root_), back) << "a fading overlay is not found";
  loop_.runFor(kFade);
  EXPECT_EQ(front->superview(), nullptr);
}

TEST_F(ProgressHUDTest, CustomViewShowsOnlyInItsMode) {
  auto hud = ProgressHUD::showHUDAddedTo(root_, false);
  auto check = View::create({0, 0, 37, 37});
  // The custom view is attached only while the mode is CustomView, centered in the overlay.
  hud->setCustomView(check);
  EXPECT_EQ(check->superview(), nullptr);
  hud->setMode(ProgressHUDMode::CustomView);
  EXPECT_EQ(check->superview(), hud);
  EXPECT_EQ(check->center(), (Point{160, 240}));
  hud->setMode(ProgressHUDMode::Text);
  EXPECT_EQ(check->superview(), nullptr);
}

TEST_F(ProgressHUDTest, OverlayGoneBeforeItsDelayCancelsIt) {
  auto hud = ProgressHUD::showHUDAddedTo(root_, true);
  countHides(*hud);
  hud->hide(true, 1.0);
  // Removing and releasing the overlay before its delay cancels its timers, so the completion
  // never runs.
  hud->removeFromSuperview();
  hud.reset();
  loop_.runFor(2.0);
  EXPECT_EQ(hides_, 0) << "the timers went with the overlay";
}

}  // namespace
}  // namespace platform::ui
