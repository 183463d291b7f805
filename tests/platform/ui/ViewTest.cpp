/*
 * Exercises View's geometry, subview hierarchy, hit testing, deferred layout, sizing and animation
 * timing. RecordingView logs every frame it is given and every superview, window and layout hook
 * under its name, so tests can assert which of these each operation triggers and in what order.
 * named and namesOf build short sibling lists and read them back as strings. The layout and
 * animation tests run on MainLoopFixture, whose loop_ is stepped by hand, so deferred layout and
 * completion timing can be checked before and after each step.
 */
#include "platform/ui/View.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/MainLoopFixture.h"

namespace platform::ui {
namespace {

using test::TestWindow;
using ::testing::ElementsAre;

// Logs its hooks and every frame it is given, under its name.
class RecordingView final : public View {
 public:
  static std::shared_ptr<RecordingView> create(std::vector<std::string>& log, std::string name) {
    return std::shared_ptr<RecordingView>(new RecordingView(log, std::move(name)));
  }
  // Logs first and then calls the base setFrame, so the geometry still changes and the log shows
  // every route into setFrame.
  void setFrame(const Rect& frame) override {
    log_.push_back(name() + " frame");
    View::setFrame(frame);
  }

 protected:
  void didMoveToSuperview() override { log_.push_back(name() + " superview"); }
  void didMoveToWindow() override { log_.push_back(name() + " window"); }
  void layoutSubviews() override { log_.push_back(name() + " layout"); }

 private:
  RecordingView(std::vector<std::string>& log, std::string name) : log_(log) {
    setName(std::move(name));
  }
  // A reference to a vector the test owns, which must outlive the view; each hook appends "<name>
  // <event>".
  std::vector<std::string>& log_;
};

// Joins the subview names from back to front, so three single-letter views read as "abc".
std::string namesOf(const View& parent) {
  std::string names;
  for (const auto& view : parent.subviews()) names += view->name();
  return names;
}

std::shared_ptr<View> named(std::string name, Rect frame = {}) {
  auto view = View::create(frame);
  view->setName(std::move(name));
  return view;
}

// ---- Geometry

TEST(ViewGeometryTest, BoundsAndCenterDeriveFromTheFrame) {
  auto view = View::create({10, 20, 100, 40});
  EXPECT_EQ(view->bounds(), (Rect{0, 0, 100, 40}));
  // The centre is the frame origin plus half the size, (10 + 50, 20 + 20) = (60, 40), so moving it
  // to (0, 0) puts the origin at minus half the size.
  EXPECT_EQ(view->center(), (Point{60, 40}));

  view->setCenter({0, 0});
  EXPECT_EQ(view->frame(), (Rect{-50, -20, 100, 40}));

  // A new bounds size keeps the centre; a plain view's bounds always start at (0, 0).
  view->setBounds({7, 7, 50, 10});
  // The origin is the unchanged centre minus half the new size, (0 − 25, 0 − 5).
  EXPECT_EQ(view->frame(), (Rect{-25, -5, 50, 10}));
  EXPECT_EQ(view->bounds(), (Rect{0, 0, 50, 10}));
}

TEST(ViewGeometryTest, ScrollViewBoundsStartAtTheContentOffset) {
  auto scroll = ScrollView::create({0, 100, 320, 200});
  // A scroll view's bounds origin is its content offset, and setting the bounds writes the offset
  // back.
  scroll->setContentOffset({0, 50});
  EXPECT_EQ(scroll->bounds(), (Rect{0, 50, 320, 200}));
  scroll->setBounds({0, 0, 320, 200});
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

TEST(ViewGeometryTest, EveryGeometrySetterGoesThroughSetFrame) {
  std::vector<std::string> log;
  auto parent = View::create({0, 0, 100, 100});
  auto view = RecordingView::create(log, "v");
  parent->addSubview(view);
  view->setAutoresizingMask(AutoresizingMask::FlexibleWidth);

  view->setCenter({5, 5});
  view->setBounds({0, 0, 20, 20});
  parent->setFrame({0, 0, 200, 100});  // autoresizing
  // addSubview logs no frame. setCenter, setBounds and the parent's resize of a flexible-width
  // child each add one.
  EXPECT_THAT(log, ElementsAre("v superview", "v frame", "v frame", "v frame"));
}

TEST(ViewGeometryTest, RectContainsItsLeftAndTopEdgesOnly) {
  Rect r{10, 20, 100, 40};
  // Rects are half-open: x = 110 is the right edge (10 + 100) and y = 60 is the bottom edge (20 +
  // 40), and both lie outside. insetBy reads top, left, bottom, right, so {1, 2, 3, 4} moves the
  // origin by (2, 1) and shrinks the size by 2 + 4 and 1 + 3.
  EXPECT_TRUE(r.contains({10, 20}));
  EXPECT_FALSE(r.contains({110, 30}));
  EXPECT_FALSE(r.contains({50, 60}));
  EXPECT_EQ(r.insetBy(EdgeInsets{1, 2, 3, 4}), (Rect{12, 21, 94, 36}));
}

struct AutoresizeCase {
  const char* name;
  AutoresizingMask mask;
  Rect child;
  Rect expected;  // after the parent goes from 100 × 100 to 200 × 150
};

class AutoresizeTest : public ::testing::TestWithParam<AutoresizeCase> {};

TEST_P(AutoresizeTest, SharesTheSizeChangeAmongFlexibleParts) {
  auto parent = View::create({0, 0, 100, 100});
  auto child = View::create(GetParam().child);
  child->setAutoresizingMask(GetParam().mask);
  parent->addSubview(child);
  // The parent grows 100 wider and 50 taller. Each flexible part of the child takes a share of
  // that growth in proportion to its current length along the axis.
  parent->setFrame({0, 0, 200, 150});
  EXPECT_EQ(child->frame(), GetParam().expected);
}

using enum AutoresizingMask;
// In TopAndHeight, the 50 is split between a 10-point top margin and a 30-point height: 10 + 50 ×
// 10/40 = 22.5 and 30 + 50 × 30/40 = 67.5, while the 60-point bottom margin stays fixed. In
// BothMargins, the 100 is split between margins of 20 and 60, so x becomes 20 + 100 × 20/80 = 45.
// In ZeroParts the flexible parts sum to 0, and the 100 is split evenly, 50 each.
INSTANTIATE_TEST_SUITE_P(
    Masks, AutoresizeTest,
    ::testing::Values(
        AutoresizeCase{"Fixed", None, {10, 10, 30, 30}, {10, 10, 30, 30}},
        AutoresizeCase{"Width", FlexibleWidth, {10, 10, 30, 30}, {10, 10, 130, 30}},
        AutoresizeCase{"StickToBottom", FlexibleTopMargin, {0, 60, 100, 40}, {0, 110, 100, 40}},
        AutoresizeCase{"TopAndHeight",
                       FlexibleTopMargin | FlexibleHeight,
                       {10, 10, 30, 30},
                       {10, 22.5, 30, 67.5}},
        AutoresizeCase{"BothMargins",
                       FlexibleLeftMargin | FlexibleRightMargin,
                       {20, 10, 20, 30},
                       {45, 10, 20, 30}},
        AutoresizeCase{
            "ZeroParts", FlexibleLeftMargin | FlexibleWidth, {0, 0, 0, 10}, {50, 0, 50, 10}}),
    support::CaseName());

// ---- Hierarchy

TEST(ViewHierarchyTest, AddSubviewTakesTheViewFromItsOldParent) {
  std::vector<std::string> log;
  auto first = View::create();
  auto second = View::create();
  auto child = RecordingView::create(log, "child");

  first->addSubview(child);
  // Adding the child to a second parent takes it off the first and fires didMoveToSuperview again.
  second->addSubview(child);

  EXPECT_TRUE(first->subviews().empty());
  ASSERT_EQ(second->subviews().size(), 1u);
  EXPECT_EQ(child->superview(), second);
  EXPECT_THAT(log, ElementsAre("child superview", "child superview"));

  child->removeFromSuperview();
  EXPECT_EQ(child->superview(), nullptr);
  EXPECT_TRUE(second->subviews().empty());
}

TEST(ViewHierarchyTest, WindowChangesReachEveryViewOfTheMovedTree) {
  std::vector<std::string> log;
  auto window = TestWindow::create();
  auto container = RecordingView::create(log, "container");
  auto child = RecordingView::create(log, "child");
  container->addSubview(child);
  log.clear();

  // Joining a window fires the superview hook on the moved view only. The window hook then fires
  // on it and on every descendant, parents first.
  window->addSubview(container);
  EXPECT_EQ(child->window(), window);
  EXPECT_THAT(log, ElementsAre("container superview", "container window", "child window"));

  log.clear();
  auto other = View::create();
  window->addSubview(other);
  other->addSubview(container);  // same window: no window hook
  EXPECT_THAT(log, ElementsAre("container superview"));

  log.clear();
  // Removing an ancestor changes the window but not container's superview, so only window hooks
  // run, for the whole subtree.
  other->removeFromSuperview();
  EXPECT_EQ(child->window(), nullptr);
  EXPECT_THAT(log, ElementsAre("container window", "child window"));
}

TEST(ViewHierarchyTest, AViewCannotContainItselfOrAnAncestor) {
  auto parent = View::create();
  auto child = View::create();
  parent->addSubview(child);
  // Both calls would create a cycle, so both are ignored and the hierarchy stays as it was.
  child->addSubview(parent);
  child->addSubview(child);
  EXPECT_EQ(parent->superview(), nullptr);
  EXPECT_TRUE(child->subviews().empty());
}

struct OrderCase {
  const char* name;
  std::function<void(View& parent, const std::shared_ptr<View>& a, const std::shared_ptr<View>& b,
                     const std::shared_ptr<View>& c)>
      operation;
  const char* expected;  // subviews back to front, starting from "abc"
};

class SubviewOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SubviewOrderTest, ReordersWithoutDuplicates) {
  auto parent = View::create();
  auto a = named("a"), b = named("b"), c = named("c");
  for (const auto& v : {a, b, c}) parent->addSubview(v);
  GetParam().operation(*parent, a, b, c);
  EXPECT_EQ(namesOf(*parent), GetParam().expected);
}

// Each operation takes the view out of its old slot first, so it appears only once. Index 9 of
// three places it last, at the front, and a new view inserted below b pushes b and c back by one.
INSTANTIATE_TEST_SUITE_P(
    Operations, SubviewOrderTest,
    ::testing::Values(
        OrderCase{"AddExistingMovesToFront", [](View& p, auto a, auto, auto) { p.addSubview(a); },
                  "bca"},
        OrderCase{"InsertAtIndex", [](View& p, auto, auto, auto c) { p.insertSubview(c, 0); },
                  "cab"},
        OrderCase{"InsertBeyondTheEnd", [](View& p, auto a, auto, auto) { p.insertSubview(a, 9); },
                  "bca"},
        OrderCase{"BelowALaterSibling",
                  [](View& p, auto a, auto, auto c) { p.insertSubviewBelow(a, c); }, "bac"},
        OrderCase{"AboveAnEarlierSibling",
                  [](View& p, auto a, auto, auto c) { p.insertSubviewAbove(c, a); }, "acb"},
        OrderCase{"AboveALaterSibling",
                  [](View& p, auto a, auto b, auto) { p.insertSubviewAbove(a, b); }, "bac"},
        OrderCase{"BringToFront", [](View& p, auto, auto b, auto) { p.bringSubviewToFront(b); },
                  "acb"},
        OrderCase{"SendToBack", [](View& p, auto, auto, auto c) { p.sendSubviewToBack(c); }, "cab"},
        OrderCase{"NewViewBelow",
                  [](View& p, auto, auto b, auto) { p.insertSubviewBelow(named("d"), b); },
                  "adbc"}),
    support::CaseName());

TEST(ViewHierarchyTest, SearchesAreDepthFirstAndIncludeTheViewItself) {
  auto root = named("root");
  auto branch = named("branch");
  auto deep = named("deep");
  auto shallow = named("shallow");
  deep->setTag(5);
  shallow->setTag(5);
  branch->addSubview(deep);
  root->addSubview(branch);
  root->addSubview(shallow);

  // Root's tag was never set and matches 0, so the view itself is checked first. For tag 5 the
  // search goes down through branch to deep before it reaches shallow, which was added later.
  EXPECT_EQ(root->viewWithTag(0), root);
  EXPECT_EQ(root->viewWithTag(5), deep);
  EXPECT_EQ(root->viewWithTag(6), nullptr);
  EXPECT_EQ(root->viewNamed("shallow"), shallow);
  EXPECT_TRUE(deep->isDescendantOfView(root.get()));
  EXPECT_FALSE(root->isDescendantOfView(deep.get()));

  auto label = Label::create();
  branch->addSubview(label);
  // findViews collects the views of one type from the whole subtree, here the single label added
  // under branch.
  EXPECT_THAT(root->findViews<Label>(), ElementsAre(label));
}

// ---- Touches and coordinates

TEST(ViewTouchTest, HitTestFindsTheFrontMostViewThatTakesTouches) {
  auto window = TestWindow::create();
  auto scroll = ScrollView::create({0, 100, 320, 200});
  auto button = View::create({0, 60, 100, 40});
  auto caption = Label::create({0, 0, 100, 40});  // labels take no touches
  window->addSubview(scroll);
  scroll->addSubview(button);
  button->addSubview(caption);
  scroll->setContentOffset({0, 50});

  // The button's origin in the window is the scroll view's 100 plus the button's 60 minus the
  // 50-point offset, giving (0, 110). So (50, 120) lands at (50, 10) inside the button. The label
  // there takes no touches, so the button is returned.
  EXPECT_EQ(button->convertPoint({0, 0}, nullptr), (Point{0, 110}));
  EXPECT_EQ(window->hitTest({50, 120}), button);

  auto veil = View::create(window->bounds());
  window->addSubview(veil);
  // The veil was added last and fills the window, so it is frontmost and wins until its alpha is
  // 0, which drops it from hit testing. y = 500 lies below the 480-point window.
  EXPECT_EQ(window->hitTest({50, 120}), veil);
  veil->setAlpha(0);
  EXPECT_EQ(window->hitTest({50, 120}), button);
  EXPECT_EQ(window->hitTest({50, 500}), nullptr);
}

// ---- Layout

class ViewLayoutTest : public support::MainLoopFixture {
 protected:
  // Declared before the views so it is destroyed after them, since RecordingView keeps a reference
  // to it.
  std::vector<std::string> log_;
  std::shared_ptr<TestWindow> window_ = TestWindow::create();
  std::shared_ptr<RecordingView> view_ = RecordingView::create(log_, "v");
};

TEST_F(ViewLayoutTest, AViewInAWindowIsLaidOutOnceOnTheNextPass) {
  window_->addSubview(view_);
  loop_.runUntilIdle();
  log_.clear();

  // Inside a window, setNeedsLayout only marks the view. layoutSubviews waits for the loop and
  // runs once, even though the frame's size also changed.
  view_->setNeedsLayout();
  view_->setFrame({0, 0, 10, 10});
  EXPECT_THAT(log_, ElementsAre("v frame"));
  loop_.runUntilIdle();
  EXPECT_THAT(log_, ElementsAre("v frame", "v layout"));

  log_.clear();
  view_->setFrame({5, 5, 10, 10});  // the same size needs no layout
  loop_.runUntilIdle();
  EXPECT_THAT(log_, ElementsAre("v frame"));
}

TEST_F(ViewLayoutTest, AViewOutsideWindowsIsLaidOutOnlyWhenAsked) {
  // Outside a window the loop never lays the view out. layoutIfNeeded does, and it clears the
  // flag, so the second call does nothing.
  view_->setNeedsLayout();
  loop_.runUntilIdle();
  EXPECT_TRUE(log_.empty());
  view_->layoutIfNeeded();
  view_->layoutIfNeeded();
  EXPECT_THAT(log_, ElementsAre("v layout"));
}

TEST(ViewSizeTest, LabelSizeFollowsTextMetricsAndItsLineLimit) {
  auto label = Label::create({0, 0, 0, 0});
  Font font = Font::systemFont(15);
  label->setFont(font);
  label->setText("派单 派单 派单");
  // sizeToFit takes the unwrapped measured size. With a line limit, sizeThatFits wraps at the
  // given width and keeps at most that many lines. An empty label measures 0 × 0, while
  // TextMetrics gives an empty string one line of height.
  label->sizeToFit();
  EXPECT_EQ(label->frame().size, TextMetrics::measure("派单 派单 派单", font));

  label->setNumberOfLines(2);
  Size fits = label->sizeThatFits({40, 0});  // one word per line, cut to two lines
  EXPECT_EQ(fits.height, 2 * TextMetrics::lineHeight(font));
  EXPECT_EQ(Label::create()->sizeThatFits({100, 100}), (Size{0, 0}));
}

// ---- Animations

struct AnimationCase {
  const char* name;
  TimeInterval duration;
  TimeInterval delay;
};

class ViewAnimationTest : public support::MainLoopFixture,
                          public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(ViewAnimationTest, EndStateAtOnceCompletionAfterDelayAndDuration) {
  auto view = View::create();
  std::vector<bool> completions;
  View::animate(
      GetParam().duration, GetParam().delay, AnimationOptions::CurveEaseOut,
      [&] { view->setAlpha(0.2); }, [&](bool finished) { completions.push_back(finished); });
  // The animation block runs at once, so the end value shows immediately and the timing is
  // recorded for lastAnimation. Only the completion waits, and it gets true once delay plus
  // duration has passed, 1.5 s in the Delayed case.
  EXPECT_EQ(view->alpha(), 0.2);
  EXPECT_EQ(View::lastAnimation(), (View::AnimationTiming{GetParam().duration, GetParam().delay}));

  TimeInterval total = GetParam().duration + GetParam().delay;
  loop_.runFor(total - 0.01);
  EXPECT_TRUE(completions.empty());
  loop_.runFor(0.01);
  EXPECT_THAT(completions, ElementsAre(true));
}

INSTANTIATE_TEST_SUITE_P(Timings, ViewAnimationTest,
                         ::testing::Values(AnimationCase{"Plain", 0.35, 0},
                                           AnimationCase{"Delayed", 1.0, 0.5}),
                         support::CaseName());

using ViewTransitionTest = support::MainLoopFixture;

TEST_F(ViewTransitionTest, ChangesAtOnceAndCompletesAfterTheDuration) {
  const auto container = View::create();
  const auto page = View::create();
  std::vector<bool> completions;
  View::transition(
      container, 0.3, AnimationOptions::TransitionCrossDissolve,
      [&] { container->addSubview(page); },
      [&](bool finished) { completions.push_back(finished); });
  // As with animate, the change applies at once and only the completion waits for the 0.3 s
  // duration.
  EXPECT_EQ(page->superview(), container);
  loop_.runFor(0.29);
  EXPECT_TRUE(completions.empty());
  loop_.runFor(0.01);
  EXPECT_THAT(completions, ElementsAre(true));
}

TEST_F(ViewTransitionTest, WithoutAViewNothingRuns) {
  bool ran = false;
  // With a null view, neither the change block nor the completion ever runs.
  View::transition(
      nullptr, 0.3, AnimationOptions::None, [&] { ran = true; }, [&](bool) { ran = true; });
  loop_.runFor(1);
  EXPECT_FALSE(ran);
}

TEST(LayerTest, KeepsOneAnimationPerKeyUntilRemoved) {
  Layer layer;
  LayerAnimation spin{.keyPath = "transform.rotation.z",
                      .toValue = 6.283185307179586,
                      .duration = 2.0,
                      .repeatCount = kRepeatForever};
  layer.addAnimation(spin, "kSpinAnimationKey");
  spin.duration = 1.0;
  // Adding again under the same key replaces the stored animation, so the 1.0 duration wins, while
  // the key keeps its first place in animationKeys.
  layer.addAnimation(spin, "kSpinAnimationKey");
  layer.addAnimation(LayerAnimation{.keyPath = "transform"}, "pulsate");

  EXPECT_THAT(layer.animationKeys(), ElementsAre("kSpinAnimationKey", "pulsate"));
  ASSERT_TRUE(layer.hasAnimation("kSpinAnimationKey"));
  EXPECT_EQ(layer.animation("kSpinAnimationKey")->duration, 1.0);
  layer.removeAnimation("kSpinAnimationKey");
  EXPECT_FALSE(layer.hasAnimation("kSpinAnimationKey"));
}

}  // namespace
}  // namespace platform::ui
