/*
 * Tests VLNavigationViewController's back buttons and bar styling. Pushing a screen gives the
 * screen below it a back item with an empty title; backButtonUIOverride puts that item on the
 * first screen of the stack when given true and on the last when given false; and bar titles are
 * drawn in white. The first test puts the controller on a key window so that the pushed screen
 * appears.
 */
#include "app/VLNavigationViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/Window.h"
#include "tests/app/AppFixture.h"
#include "tests/support/ScreenStandIn.h"

namespace app::test {
namespace {

using platform::ui::Color;

using VLNavigationViewControllerTest = AppFixture;

// The back item goes on the screen underneath, home, and not on the pushed one. home has a title
// of its own, so the empty back title cannot be taken from an empty screen title.
TEST_F(VLNavigationViewControllerTest, PushedScreensShowABackButtonWithoutText) {
  auto home = support::ScreenStandIn::create("home");
  home->setTitle("主界面");
  auto login = support::ScreenStandIn::create("login");
  auto navigation = VLNavigationViewController::create(home);
  auto window = platform::ui::Window::create();
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();

  navigation->pushViewController(login, true);

  ASSERT_NE(home->navigationItem().backBarButtonItem(), nullptr);
  EXPECT_EQ(home->navigationItem().backBarButtonItem()->title(), "");
  EXPECT_EQ(login->navigationItem().backBarButtonItem(), nullptr);
  EXPECT_TRUE(navigation->showsBackButton());
  EXPECT_EQ(navigation->backButtonTitle(), "");
  EXPECT_TRUE(login->isOnScreen());
}

// With true the item lands on the first screen and the last is left without one; with false the
// last one gets it.
TEST_F(VLNavigationViewControllerTest, BackButtonOverrideTakesTheFirstOrTheLastScreen) {
  auto first = support::ScreenStandIn::create("first");
  auto last = support::ScreenStandIn::create("last");
  auto navigation = VLNavigationViewController::create();
  navigation->backButtonUIOverride(true);  // an empty stack: nothing

  navigation->setViewControllers({first, last});
  navigation->backButtonUIOverride(true);
  EXPECT_NE(first->navigationItem().backBarButtonItem(), nullptr);
  EXPECT_EQ(last->navigationItem().backBarButtonItem(), nullptr);
  navigation->backButtonUIOverride(false);
  EXPECT_NE(last->navigationItem().backBarButtonItem(), nullptr);
}

TEST_F(VLNavigationViewControllerTest, TitlesAreWhite) {
  auto navigation = VLNavigationViewController::create(support::ScreenStandIn::create("a"));
  // The view is requested before the bar's title attributes are read.
  navigation->view();
  EXPECT_EQ(navigation->navigationBar()->titleTextAttributes().foregroundColor, Color::white());
}

}  // namespace
}  // namespace app::test
