/*
 * Checks the lifecycle callbacks view controllers receive as they become a window's root, present
 * and dismiss other controllers, sit in a navigation stack or act as containers. Each
 * LoggingController appends "<name>.<callback>" to a shared Log, and the animated and unanimated
 * calls here show that entries from an animated change end in "*". Most tests first call show, so
 * their log starts with the root already on screen. They then compare the exact order of
 * callbacks, the presenting and presented links, and the window's subviews and frames.
 */
#include "platform/ui/ViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ControllerLog.h"

namespace platform::ui {
namespace {

using controller_log::Log;
using controller_log::LoggingController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ViewControllerTest : public ::testing::Test {
 protected:
  // Every controller made here shares the fixture's log, so one vector records all their callbacks
  // in a single order.
  std::shared_ptr<LoggingController> make(std::string name) {
    return LoggingController::create(std::move(name), log);
  }
  // A visible window showing `root`, with the log cleared.
  std::shared_ptr<Window> show(const std::shared_ptr<ViewController>& root) {
    auto window = Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // Clearing here drops the root's load and appearance entries, so tests see only what their own
    // steps cause.
    log->clear();
    return window;
  }

  std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(ViewControllerTest, ViewLoadsOnceOnFirstUse) {
  auto screen = make("A");
  int loads = 0;
  auto made = View::create({0, 0, 10, 10});
  // The loader is handed the controller itself, and its result becomes the view; nothing runs
  // until view() is first called.
  screen->setViewLoader([&](ViewController& controller) {
    ++loads;
    EXPECT_EQ(&controller, screen.get());
    return made;
  });
  EXPECT_FALSE(screen->isViewLoaded());
  EXPECT_THAT(*log, IsEmpty());

  EXPECT_EQ(screen->view(), made);
  // The second call reuses the stored view, which the load count of 1 confirms.
  EXPECT_EQ(screen->view(), made);
  EXPECT_TRUE(screen->isViewLoaded());
  EXPECT_EQ(loads, 1);
  EXPECT_THAT(*log, ElementsAre("A.viewDidLoad"));
}

TEST_F(ViewControllerTest, DefaultViewHasTheScreenSize) {
  // With no loader installed, the controller makes a plain view framed to the main screen bounds.
  EXPECT_EQ(ViewController::create()->view()->frame(), Screen::mainBounds());
}

TEST_F(ViewControllerTest, HiddenWindowDefersAppearanceUntilShown) {
  auto a = make("A");
  auto window = Window::create();
  auto overlay = View::create();
  window->addSubview(overlay);
  // Setting a root on a hidden window loads its view and sizes it to the window, but the
  // appearance callbacks wait for makeKeyAndVisible.
  window->setRootViewController(a);
  EXPECT_THAT(*log, ElementsAre("A.viewDidLoad"));
  // The root goes behind what the window already shows.
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{a->view(), overlay}));
  EXPECT_EQ(a->view()->frame(), window->bounds());

  window->makeKeyAndVisible();
  EXPECT_THAT(*log, ElementsAre("A.viewDidLoad", "A.viewWillAppear", "A.viewDidAppear"));
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_EQ(a->appearance(), Appearance::Appeared);
}

TEST_F(ViewControllerTest, RootChangeSwapsViewsWithCallbacksInOrder) {
  auto a = make("A");
  auto b = make("B");
  auto window = show(a);

  // The outgoing root finishes both disappearance callbacks before the new root even loads, and
  // its view is taken off the window.
  window->setRootViewController(b);
  EXPECT_THAT(*log, ElementsAre("A.viewWillDisappear", "A.viewDidDisappear", "B.viewDidLoad",
                                "B.viewWillAppear", "B.viewDidAppear"));
  EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<View>>{b->view()});
  EXPECT_EQ(a->view()->superview(), nullptr);
}

TEST_F(ViewControllerTest, RootChangeTakesDownPresentations) {
  auto a = make("A");
  auto modal = make("M");
  auto window = show(a);
  a->presentViewController(modal, true);
  log->clear();

  // Only the presented M is on screen, so A gets no callbacks. Both presentation links are
  // cleared, and the window keeps just B's view.
  window->setRootViewController(make("B"));
  EXPECT_THAT(*log, ElementsAre("M.viewWillDisappear", "M.viewDidDisappear", "B.viewDidLoad",
                                "B.viewWillAppear", "B.viewDidAppear"));
  EXPECT_EQ(a->presentedViewController(), nullptr);
  EXPECT_EQ(modal->presentingViewController(), nullptr);
  EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(ViewControllerTest, PresentAndDismissRunCallbacksThenCompletion) {
  auto a = make("A");
  auto modal = make("M");
  auto window = show(a);

  // The callbacks interleave: both will- calls come first, then both did- calls, and the
  // completion runs last. The modal's view replaces the presenter's view in the window instead of
  // sitting above it, and is framed to the window's bounds.
  a->presentViewController(modal, true, [&] { log->push_back("presented"); });
  EXPECT_THAT(*log, ElementsAre("M.viewDidLoad", "A.viewWillDisappear*", "M.viewWillAppear*",
                                "A.viewDidDisappear*", "M.viewDidAppear*", "presented"));
  EXPECT_EQ(a->presentedViewController(), modal);
  EXPECT_EQ(modal->presentingViewController(), a);
  EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<View>>{modal->view()});
  EXPECT_EQ(modal->view()->frame(), window->bounds());

  log->clear();
  // Dismissal mirrors presentation with the roles swapped; with animated false, no entry carries a
  // star.
  modal->dismissViewControllerAnimated(false, [&] { log->push_back("dismissed"); });
  EXPECT_THAT(*log, ElementsAre("M.viewWillDisappear", "A.viewWillAppear", "M.viewDidDisappear",
                                "A.viewDidAppear", "dismissed"));
  EXPECT_EQ(a->presentedViewController(), nullptr);
  EXPECT_EQ(modal->presentingViewController(), nullptr);
  EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<View>>{a->view()});
}

TEST_F(ViewControllerTest, ScreenInStackPresentsFromItsNavigationController) {
  auto top = make("T");
  auto navigation = NavigationController::create(top);
  auto modal = make("M");
  auto window = show(navigation);

  // A screen inside a navigation stack presents through its navigation controller, which becomes
  // the presenting side. The screen itself still reports the modal as presented, and the stack's
  // visibleViewController becomes the modal.
  top->presentViewController(modal, false);
  EXPECT_THAT(*log, ElementsAre("M.viewDidLoad", "T.viewWillDisappear", "M.viewWillAppear",
                                "T.viewDidDisappear", "M.viewDidAppear"));
  EXPECT_EQ(modal->presentingViewController(), navigation);
  EXPECT_EQ(top->presentedViewController(), modal);
  EXPECT_EQ(navigation->visibleViewController(), modal);

  log->clear();
  top->dismissViewControllerAnimated(false);  // the presenter's side closes it too
  EXPECT_THAT(*log, ElementsAre("M.viewWillDisappear", "T.viewWillAppear", "M.viewDidDisappear",
                                "T.viewDidAppear"));
  EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<View>>{navigation->view()});
}

TEST_F(ViewControllerTest, SecondPresentationIsRefused) {
  auto a = make("A");
  auto first = make("M");
  auto second = make("N");
  auto window = show(a);
  a->presentViewController(first, false);
  log->clear();

  bool completed = false;
  // A controller already presenting refuses a second one: no link is made, no callbacks run and
  // the completion never runs.
  a->presentViewController(second, false, [&] { completed = true; });
  EXPECT_FALSE(completed);
  EXPECT_EQ(a->presentedViewController(), first);
  EXPECT_EQ(second->presentingViewController(), nullptr);
  EXPECT_THAT(*log, IsEmpty());
}

TEST_F(ViewControllerTest, DismissFromTheBottomClosesTheWholeChain) {
  auto a = make("A");
  auto m = make("M");
  auto n = make("N");
  auto window = show(a);
  a->presentViewController(m, false);
  m->presentViewController(n, false);
  EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<View>>{n->view()});
  log->clear();

  // One dismiss on the bottom presenter unwinds every level: the links on both M and N are cleared
  // and the window goes back to A's view.
  a->dismissViewControllerAnimated(true);
  // Only the screen on top leaves the screen; the one between never was on it.
  EXPECT_THAT(*log, ElementsAre("N.viewWillDisappear*", "A.viewWillAppear*", "N.viewDidDisappear*",
                                "A.viewDidAppear*"));
  EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<View>>{a->view()});
  EXPECT_EQ(m->presentedViewController(), nullptr);
  EXPECT_EQ(n->presentingViewController(), nullptr);
}

TEST_F(ViewControllerTest, DismissWithoutPresentationDoesNothing) {
  auto a = make("A");
  auto window = show(a);
  bool completed = false;
  // With nothing presented, dismissing does nothing, and the completion does not run either.
  a->dismissViewControllerAnimated(true, [&] { completed = true; });
  EXPECT_FALSE(completed);
  EXPECT_THAT(*log, IsEmpty());
}

TEST_F(ViewControllerTest, OffScreenPresentationLinksWithoutAppearance) {
  auto a = make("A");
  auto modal = make("M");
  // A is in no window, so presenting only loads M's view and links the pair. The later dismissal
  // unlinks them without any appearance callbacks.
  a->presentViewController(modal, false);
  EXPECT_THAT(*log, ElementsAre("M.viewDidLoad"));
  EXPECT_EQ(a->presentedViewController(), modal);
  modal->dismissViewControllerAnimated(false);
  EXPECT_EQ(a->presentedViewController(), nullptr);
  EXPECT_THAT(*log, ElementsAre("M.viewDidLoad"));
}

TEST_F(ViewControllerTest, ContainerPassesAppearanceToChildrenInItsView) {
  auto parent = make("P");
  auto shown = make("C");
  auto offstage = make("D");
  parent->addChildViewController(shown);
  parent->addChildViewController(offstage);
  parent->view()->addSubview(shown->view());
  log->clear();

  auto window = show(make("X"));
  // Children get appearance callbacks only when their view sits inside the parent's view. C
  // follows each of P's calls, while D, a child whose view was never placed, gets none. The log
  // was cleared after P's view loaded, so no P.viewDidLoad appears.
  window->setRootViewController(parent);
  EXPECT_THAT(*log, ElementsAre("X.viewWillDisappear", "X.viewDidDisappear", "P.viewWillAppear",
                                "C.viewWillAppear", "P.viewDidAppear", "C.viewDidAppear"));
  EXPECT_EQ(shown->parentViewController(), parent);

  // Removing one child leaves the other in childViewControllers.
  shown->removeFromParentViewController();
  EXPECT_EQ(shown->parentViewController(), nullptr);
  EXPECT_EQ(parent->childViewControllers(), std::vector<std::shared_ptr<ViewController>>{offstage});
}

TEST_F(ViewControllerTest, TitleIsAlsoTheNavigationItemTitle) {
  auto screen = ViewController::create();
  // The title reaches navigationItem without a separate call.
  screen->setTitle("货运途中");
  EXPECT_EQ(screen->navigationItem().title(), "货运途中");
}

TEST_F(ViewControllerTest, SegueGoesThroughTheInstalledPerformer) {
  auto screen = ViewController::create();
  // With no performer installed, performSegueWithIdentifier reports false.
  EXPECT_FALSE(screen->performSegueWithIdentifier("showDetail"));

  std::vector<std::string> asked;
  // The performer receives the source controller and the identifier, and its return value is what
  // performSegueWithIdentifier returns. Every request reaches it, handled or not.
  screen->setSeguePerformer([&](ViewController& source, std::string_view identifier) {
    EXPECT_EQ(&source, screen.get());
    asked.emplace_back(identifier);
    return identifier == "showDetail";
  });
  EXPECT_TRUE(screen->performSegueWithIdentifier("showDetail"));
  EXPECT_FALSE(screen->performSegueWithIdentifier("nothing"));
  EXPECT_EQ(asked, (std::vector<std::string>{"showDetail", "nothing"}));
}

}  // namespace
}  // namespace platform::ui
