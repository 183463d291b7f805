/*
 * Tests the CRBoost::view decoration helpers on bare views. setupTopBannerColored inserts a top
 * banner behind a view's content, and topBanner, sendTopBannerToBack and adjustTopBannerToCorner
 * later find and adjust it. The other tests cover a one-shot pulse animation, a subview transition
 * that adds the subview at once, recognizer helpers that replace earlier taps or pans, and touch
 * helpers that the tests pin as attaching nothing. The banner cases use a 100 × 60 card, so
 * heights above 60 show the clamping.
 */
#include "app/ui/CRBoostViewDecoration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "tests/support/TestEnvironment.h"

namespace CRBoost::view {
namespace {

using platform::ui::AffineTransform;
using platform::ui::AnimationOptions;
using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::GestureRecognizer;
using platform::ui::GestureState;
using platform::ui::PanGestureRecognizer;
using platform::ui::Rect;
using platform::ui::TapGestureRecognizer;
using platform::ui::View;
using ::testing::ElementsAre;

constexpr Rect kCard{0, 0, 100, 60};

struct BannerCase {
  const char* name;
  double height;
  double expectedHeight;
};
// gtest uses this to label each parameter by its name field.
void PrintTo(const BannerCase& c, std::ostream* out) {
  *out << c.name;
}

class CRBoostBannerHeightTest : public ::testing::TestWithParam<BannerCase> {};

TEST_P(CRBoostBannerHeightTest, IsNoHigherThanTheView) {
  const auto card = View::create(kCard);
  // An existing subview shows that the banner is inserted at index 0, behind it, rather than
  // appended.
  card->addSubview(View::create());
  setupTopBannerColored(card, Color::orange(), GetParam().height);

  const ViewPtr banner = topBanner(card);
  ASSERT_TRUE(banner);
  // The banner is as wide as the view, and its height is clamped to the view's height, so 80
  // becomes 60.
  EXPECT_EQ(banner->frame(), (Rect{0, 0, 100, GetParam().expectedHeight}));
  EXPECT_EQ(banner->backgroundColor(), Color::orange());
  EXPECT_EQ(card->subviews().front(), banner);
  // Flexible width and height make the banner follow later frame changes of the view.
  EXPECT_EQ(banner->autoresizingMask(),
            AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
  EXPECT_TRUE(banner->subviews().empty());  // square corners: no patch
}

INSTANTIATE_TEST_SUITE_P(Heights, CRBoostBannerHeightTest,
                         ::testing::Values(BannerCase{"Lower", 44, 44},
                                           BannerCase{"AsHigh", 60, 60},
                                           BannerCase{"Higher", 80, 60}));

TEST(CRBoostBannerTest, FollowsRoundedCornersThatTheViewDoesNotClip) {
  const auto card = View::create(kCard);
  card->layer().cornerRadius = 8.3;
  // The view has rounded corners and does not clip, so the banner takes the same radius and its
  // top corners match the view's.
  setupTopBannerColored(card, Color::red(), 44);
  const ViewPtr banner = topBanner(card);
  EXPECT_EQ(banner->layer().cornerRadius, 8.3);
  ASSERT_EQ(banner->subviews().size(), 1u);
  // The patch squares off the banner's lower rounded corners: it is ceil(8.3) = 9 high and placed
  // at y = 44 − 9 = 35, so it ends at the banner's bottom edge.
  const ViewPtr patch = banner->subviews().front();
  EXPECT_EQ(patch->frame(), (Rect{0, 35, 100, 9}));  // as high as the radius rounded up
  EXPECT_EQ(patch->backgroundColor(), Color::red());
}

TEST(CRBoostBannerTest, StaysSquareWhenTheViewClipsOrIsBarelyRounded) {
  const auto clipped = View::create(kCard);
  clipped->layer().cornerRadius = 8;
  clipped->setClipsToBounds(true);
  setupTopBannerColored(clipped, Color::red(), 44);
  // When the view clips, its own clipping rounds the banner, so the banner stays square with
  // radius 0.
  EXPECT_EQ(topBanner(clipped)->layer().cornerRadius, 0);

  const auto barely = View::create(kCard);
  barely->layer().cornerRadius = 0.01;
  setupTopBannerColored(barely, Color::red(), 44);
  // A radius as small as 0.01 counts as square, so no patch is added.
  EXPECT_TRUE(topBanner(barely)->subviews().empty());
}

TEST(CRBoostBannerTest, GoesBackBehindLaterSubviewsAndWithTheView) {
  auto card = View::create(kCard);
  setupTopBannerColored(card, Color::red(), 44);
  // Held weakly so the test can later see the banner released along with the card.
  const std::weak_ptr<View> banner = topBanner(card);
  const auto label = View::create();
  card->addSubview(label);
  // The banner is raised to the top first, so the next call has to actually move it back to index
  // 0.
  card->bringSubviewToFront(banner.lock());
  sendTopBannerToBack(card);
  EXPECT_THAT(card->subviews(), ElementsAre(banner.lock(), label));

  card->setFrame({0, 0, 200, 60});
  EXPECT_EQ(banner.lock()->frame().width(), 200);  // it resizes with the view

  // The card held the only strong reference to the banner, so the banner is released with it.
  card.reset();
  EXPECT_TRUE(banner.expired());
  // A null view and a view without a banner both return without effect.
  sendTopBannerToBack(nullptr);
  adjustTopBannerToCorner(View::create(kCard));  // no banner: nothing
}

TEST(CRBoostViewDecorationTest, PulsateOnceGrowsTheCurrentTransformOnceAndBack) {
  const auto button = View::create();
  button->setTransform(AffineTransform::translation(5, 0));
  // The pulse scales the view's current transform, so the translation survives: {1.2, 0, 0, 1.2,
  // 5, 0} keeps the 5-point offset unscaled.
  pulsateOnce(button);
  const platform::ui::LayerAnimation* pulse = button->layer().animation("pulsate");
  ASSERT_NE(pulse, nullptr);
  EXPECT_EQ(pulse->keyPath, "transform");
  EXPECT_EQ(pulse->toTransform, (AffineTransform{1.2, 0, 0, 1.2, 5, 0}));
  EXPECT_EQ(pulse->duration, 0.125);
  EXPECT_EQ(pulse->repeatCount, 1);
  EXPECT_TRUE(pulse->autoreverses);
  EXPECT_TRUE(pulse->removedOnCompletion);
  EXPECT_EQ(pulse->timingFunction, platform::ui::TimingFunction::EaseIn);
  // The animation only presents the change; the view's own transform is left as it was.
  EXPECT_TRUE(button->transform() == AffineTransform::translation(5, 0));
}

TEST(CRBoostViewDecorationTest, TransitToSubviewAddsItAtOnce) {
  // A manual clock keeps the 0.4-second transition from running on real time.
  support::TestEnvironment::current().useManualClock();
  const auto container = View::create();
  const auto page = View::create();
  transitToSubview(container, page, AnimationOptions::TransitionFlipFromLeft, 0.4);
  // The page is already a subview when the call returns, before any animation time passes.
  EXPECT_EQ(page->superview(), container);
  // A null subview adds nothing, so the container still has only the page.
  transitToSubview(container, nullptr, AnimationOptions::None, 0.4);
  EXPECT_EQ(container->subviews().size(), 1u);
  // Running the main loop for one second moves past the 0.4-second transition.
  platform::RunLoop::main().runFor(1);
}

TEST(CRBoostViewDecorationTest, AddTapRecognizerReplacesTheTapsAndTakesTouches) {
  const auto veil = View::create({0, 0, 10, 10});
  // Interaction starts disabled so that the helper's enabling of it can be seen.
  veil->setUserInteractionEnabled(false);
  std::vector<std::string> calls;
  const auto oldTap =
      addTapRecognizer(veil, &calls, "old:", [&](GestureRecognizer&) { calls.push_back("old"); });
  const auto pan = PanGestureRecognizer::create();
  veil->addGestureRecognizer(pan);
  const auto tap = addTapRecognizer(
      veil, &calls, "closeMenu:", [&](GestureRecognizer&) { calls.push_back("new"); });

  EXPECT_TRUE(veil->isUserInteractionEnabled());
  // The earlier tap is removed, the pan is kept, and the new tap is appended after it.
  EXPECT_THAT(veil->gestureRecognizers(), ElementsAre(pan, tap));
  EXPECT_EQ(tap->numberOfTapsRequired(), 1);
  // Triggering the view's tap runs only the new handler; the removed recognizer is detached, as
  // its null view() below shows.
  EXPECT_TRUE(veil->tap());
  EXPECT_THAT(calls, ElementsAre("new"));
  EXPECT_EQ(oldTap->view(), nullptr);
  // A null view yields no recognizer.
  EXPECT_EQ(addTapRecognizer(nullptr, &calls, "x:", {}), nullptr);
}

TEST(CRBoostViewDecorationTest, AddPanRecognizerReplacesEveryPanWithAOneFingerPan) {
  const auto menu = View::create({0, 0, 10, 10});
  const auto tap = TapGestureRecognizer::create();
  menu->addGestureRecognizer(tap);
  // A screen-edge pan is a kind of pan, so it is replaced too, as the expected list shows.
  menu->addGestureRecognizer(platform::ui::ScreenEdgePanGestureRecognizer::create());
  menu->addGestureRecognizer(PanGestureRecognizer::create());
  int moves = 0;
  const auto pan = addPanRecognizer(menu, &moves, "drag:", [&](GestureRecognizer&) { ++moves; });

  EXPECT_THAT(menu->gestureRecognizers(), ElementsAre(tap, pan));
  EXPECT_EQ(pan->minimumNumberOfTouches(), 1);
  EXPECT_EQ(pan->maximumNumberOfTouches(), 1);
  // A began state is enough to reach the handler once.
  EXPECT_TRUE(pan->simulate(GestureState::Began, {1, 1}));
  EXPECT_EQ(moves, 1);
}

TEST(CRBoostViewDecorationTest, TouchClosuresAndTheSubviewWalkNeverRun) {
  const auto card = View::create({0, 0, 10, 10});
  card->addSubview(View::create({0, 0, 5, 5}));
  int runs = 0;
  const TouchHandler touched = [&] { ++runs; };
  whenTouches(card, 1, 1, touched);
  whenTapped(card, touched);
  whenDoubleTapped(card, touched);
  eachSubview(card, [&](const ViewPtr&) { ++runs; });
  onTouchDown(card, touched);
  onTouchMove(card, touched);
  onTouchUp(card, touched);

  // The test pins that these helpers attach no recognizer, visit no subview and do not call the
  // handler, and that a null view is also accepted.
  EXPECT_TRUE(card->gestureRecognizers().empty());
  EXPECT_FALSE(card->tap());
  EXPECT_EQ(runs, 0);
  whenTapped(nullptr, touched);
}

}  // namespace
}  // namespace CRBoost::view
