/*
 * Tests a navigation controller that keeps a stack of view controllers inside a window. The tests
 * check the order of appearance callbacks, delegate notifications, view nesting and parent links
 * as screens are pushed, popped and replaced. LoggingController writes its lifecycle events into a
 * shared log, and the recording delegate adds its show entries to that same log, so one assertion
 * sees the interleaved order. Each test starts with root controller A shown in a key window, and
 * the log is cleared after setup. The transition tests run once unanimated and once animated;
 * animated lifecycle events carry a trailing star.
 */
#include "platform/ui/NavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ControllerLog.h"

namespace platform::ui {
namespace {

using controller_log::Log;
using controller_log::LoggingController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Controllers = NavigationController::Controllers;

// Appends "willShow" or "didShow" plus the shown controller's title to the log the controllers
// write, so delegate calls can be ordered against lifecycle events.
class RecordingDelegate final : public NavigationControllerDelegate {
 public:
  explicit RecordingDelegate(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  void willShowViewController(NavigationController&, ViewController& c, bool) override {
    log_->push_back("willShow " + c.title());
  }
  void didShowViewController(NavigationController&, ViewController& c, bool) override {
    log_->push_back("didShow " + c.title());
  }

 private:
  std::shared_ptr<Log> log_;
};

class NavigationControllerTest : public ::testing::Test {
 protected:
  // Making the navigation controller the visible root loads and shows A; clearing afterwards drops
  // those events so each test's expectations start from an empty log.
  void SetUp() override {
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    log->clear();
  }

  std::shared_ptr<LoggingController> make(std::string name) {
    return LoggingController::create(std::move(name), log);
  }

  // Declared first because members initialize in declaration order, and make() hands this log to
  // every controller, including A two lines below.
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::shared_ptr<LoggingController> a = make("A");
  std::shared_ptr<NavigationController> navigation = NavigationController::create(a);
  std::shared_ptr<Window> window = Window::create();
};

class AnimatedTransitionTest : public NavigationControllerTest,
                               public ::testing::WithParamInterface<bool> {
 protected:
  // For animated runs, mark("B.viewWillAppear") gives "B.viewWillAppear*"; delegate entries are
  // never marked.
  std::string mark(std::string event) const { return GetParam() ? event + "*" : event; }
};

TEST_P(AnimatedTransitionTest, PushLoadsThenSwapsInThePlatformsOrder) {
  auto listener = std::make_shared<RecordingDelegate>(log);
  navigation->setDelegate(listener);
  auto b = make("B");

  navigation->pushViewController(b, GetParam());
  // B loads before any appearance callback; willShow follows both will-callbacks, and didShow
  // comes last.
  EXPECT_THAT(*log, ElementsAre("B.viewDidLoad", mark("A.viewWillDisappear"),
                                mark("B.viewWillAppear"), "willShow B", mark("A.viewDidDisappear"),
                                mark("B.viewDidAppear"), "didShow B"));
  EXPECT_EQ(navigation->topViewController(), b);
  EXPECT_EQ(b->navigationController(), navigation);
  EXPECT_TRUE(b->view()->isDescendantOfView(navigation->view().get()));
  // The covered screen's view is taken out of the navigation view.
  EXPECT_FALSE(a->view()->isDescendantOfView(navigation->view().get()));
  // The bar stays in front of the shown screen.
  EXPECT_EQ(navigation->view()->subviews().back(), navigation->navigationBar());
}

TEST_P(AnimatedTransitionTest, PopMirrorsPush) {
  auto b = make("B");
  navigation->pushViewController(b, false);
  log->clear();

  // Pop returns the removed controller; with no delegate set, only lifecycle events are logged.
  EXPECT_EQ(navigation->popViewControllerAnimated(GetParam()), b);
  EXPECT_THAT(*log, ElementsAre(mark("B.viewWillDisappear"), mark("A.viewWillAppear"),
                                mark("B.viewDidDisappear"), mark("A.viewDidAppear")));
  EXPECT_EQ(navigation->viewControllers(), Controllers{a});
  EXPECT_EQ(b->navigationController(), nullptr);
  EXPECT_EQ(b->view()->superview(), nullptr);
}

// Bool() runs each parameterized test twice, with GetParam() false and then true.
INSTANTIATE_TEST_SUITE_P(Animation, AnimatedTransitionTest, ::testing::Bool());

// A screen that hides the bar as it leaves, as several screens do, needs its navigation
// controller while it disappears.
class BarHidingController final : public ViewController {
 public:
  // The controller must still be attached while this runs; on failure ASSERT_NE only returns from
  // this callback, so the test goes on and fails at the bar checks.
  void viewWillDisappear(bool) override {
    auto navigation = navigationController();
    ASSERT_NE(navigation, nullptr);
    navigation->setNavigationBarHidden(true, true);
  }
};

TEST_F(NavigationControllerTest, LeavingScreenStillHasItsNavigationController) {
  auto leaving = std::make_shared<BarHidingController>();
  navigation->pushViewController(leaving, true);
  navigation->popViewControllerAnimated(true);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_TRUE(navigation->navigationBarHiddenAnimated());
  // The link is dropped only after the disappearance callbacks have run.
  EXPECT_EQ(leaving->navigationController(), nullptr);
}

// With one controller, both pops return nothing and log no callbacks.
TEST_F(NavigationControllerTest, PopOfTheRootDoesNothing) {
  EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr);
  EXPECT_TRUE(navigation->popToRootViewControllerAnimated(true).empty());
  EXPECT_EQ(navigation->viewControllers(), Controllers{a});
  EXPECT_THAT(*log, IsEmpty());
}

TEST_F(NavigationControllerTest, PopToSkipsTheCallbacksOfHiddenScreens) {
  auto b = make("B");
  auto c = make("C");
  auto d = make("D");
  navigation->setViewControllers({a, b, c, d});
  log->clear();

  // The removed controllers come back bottom to top. Only the old top D and the new top B get
  // callbacks, C stays silent, and B loads now because it was never shown.
  EXPECT_EQ(navigation->popToViewController(b, false), (Controllers{c, d}));
  EXPECT_THAT(*log, ElementsAre("B.viewDidLoad", "D.viewWillDisappear", "B.viewWillAppear",
                                "D.viewDidDisappear", "B.viewDidAppear"));
  EXPECT_EQ(navigation->viewControllers(), (Controllers{a, b}));
  EXPECT_EQ(c->parentViewController(), nullptr);
  // A controller that is not in the stack yields an empty result and leaves the stack as it was.
  EXPECT_TRUE(navigation->popToViewController(make("elsewhere"), false).empty());

  // The stack is {A, B} here, so only B is removed.
  EXPECT_EQ(navigation->popToRootViewControllerAnimated(false), Controllers{b});
  EXPECT_EQ(navigation->topViewController(), a);
}

TEST_F(NavigationControllerTest, SetViewControllersShowsTheNewTop) {
  auto b = make("B");
  auto c = make("C");
  // Nulls and the repeated B are dropped, so {B, null, C, B} becomes {B, C}. Only the new top C
  // loads and appears, A disappears and loses its parent, and B stays unloaded.
  navigation->setViewControllers({b, nullptr, c, b}, false);
  EXPECT_EQ(navigation->viewControllers(), (Controllers{b, c}));
  EXPECT_THAT(*log, ElementsAre("C.viewDidLoad", "A.viewWillDisappear", "C.viewWillAppear",
                                "A.viewDidDisappear", "C.viewDidAppear"));
  EXPECT_EQ(a->parentViewController(), nullptr);
  EXPECT_EQ(b->navigationController(), navigation);
  EXPECT_FALSE(b->isViewLoaded());
}

TEST_F(NavigationControllerTest, PushingTwiceOrNullChangesNothing) {
  // Pushing a controller already in the stack, or null, changes nothing and logs nothing.
  navigation->pushViewController(a, true);
  navigation->pushViewController(nullptr, true);
  EXPECT_EQ(navigation->viewControllers(), Controllers{a});
  EXPECT_THAT(*log, IsEmpty());
}

TEST_F(NavigationControllerTest, OffScreenStackAppearsWithItsController) {
  auto off = NavigationController::create(make("R"));
  auto pushed = make("P");
  off->pushViewController(pushed, true);
  EXPECT_THAT(*log, IsEmpty());  // nothing is loaded before the stack is shown

  // A leaves as the window's root; only the top P loads and appears, while R below it never loads.
  window->setRootViewController(off);
  EXPECT_THAT(*log, ElementsAre("A.viewWillDisappear", "A.viewDidDisappear", "P.viewDidLoad",
                                "P.viewWillAppear", "P.viewDidAppear"));
  EXPECT_EQ(pushed->view()->frame(), off->view()->bounds());
}

// The navigation controller of the system overrides push and calls the base.
class BackTitleStrippingNavigation final : public NavigationController {
 public:
  // Built with new and filled through setViewControllers, so the stack holds its root without
  // being shown.
  static std::shared_ptr<BackTitleStrippingNavigation> create(
      const std::shared_ptr<ViewController>& root) {
    std::shared_ptr<BackTitleStrippingNavigation> navigation(new BackTitleStrippingNavigation());
    navigation->setViewControllers({root});
    return navigation;
  }
  void pushViewController(const std::shared_ptr<ViewController>& controller,
                          bool animated) override {
    // Gives the covered screen an empty-titled back item before the base push, so the back button
    // above the pushed screen has no text.
    if (auto covered = topViewController()) {
      covered->navigationItem().setBackBarButtonItem(BarButtonItem::create(""));
    }
    NavigationController::pushViewController(controller, animated);
  }
};

TEST_F(NavigationControllerTest, BackButtonTitleAndTap) {
  auto b = make("B");
  EXPECT_FALSE(navigation->showsBackButton());
  navigation->pushViewController(b, false);
  EXPECT_TRUE(navigation->showsBackButton());
  // The back title is the covered controller's title.
  EXPECT_EQ(navigation->backButtonTitle(), "A");

  b->navigationItem().setHidesBackButton(true);
  // A hidden back button cannot be tapped, so nothing is popped.
  EXPECT_FALSE(navigation->tapBackButton());
  b->navigationItem().setHidesBackButton(false);
  b->navigationItem().setLeftBarButtonItem(BarButtonItem::create("menu"));
  // A left item takes the place of the back button.
  EXPECT_FALSE(navigation->showsBackButton());
  b->navigationItem().setLeftBarButtonItem(nullptr);

  EXPECT_TRUE(navigation->tapBackButton());
  EXPECT_EQ(navigation->topViewController(), a);
}

TEST_F(NavigationControllerTest, OverriddenPushLeavesTextlessBackButton) {
  auto stripping = BackTitleStrippingNavigation::create(make("R"));
  stripping->pushViewController(make("P"), true);
  EXPECT_EQ(stripping->viewControllers().size(), 2u);
  EXPECT_TRUE(stripping->showsBackButton());
  EXPECT_EQ(stripping->backButtonTitle(), "");
}

// Refuses every gesture start, so a swipe stops at Began.
class RefusingDelegate final : public GestureRecognizerDelegate {
 public:
  bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
};

TEST_F(NavigationControllerTest, EdgeSwipePopsWhileEnabled) {
  auto& swipe = navigation->interactivePopGestureRecognizer();
  // Starts one point from the left edge and sends Ended only if Began was accepted.
  auto swipeBack = [&] {
    if (swipe->simulate(GestureState::Began, {1, 300})) {
      swipe->simulate(GestureState::Ended, {200, 300});
    }
  };
  // The recognizer does not start when the stack holds one controller.
  swipeBack();  // a stack of one stays
  EXPECT_EQ(navigation->viewControllers(), Controllers{a});

  navigation->pushViewController(make("B"), false);
  swipe->setEnabled(false);
  swipeBack();
  EXPECT_EQ(navigation->viewControllers().size(), 2u);

  swipe->setEnabled(true);
  auto refusing = std::make_shared<RefusingDelegate>();
  swipe->setDelegate(refusing);
  swipeBack();
  EXPECT_EQ(navigation->viewControllers().size(), 2u);

  // Clearing the delegate restores the default decision, so the swipe pops back to A.
  swipe->setDelegate({});
  swipeBack();
  EXPECT_EQ(navigation->viewControllers(), Controllers{a});
}

}  // namespace
}  // namespace platform::ui
