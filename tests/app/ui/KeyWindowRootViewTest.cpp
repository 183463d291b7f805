/*
 * Tests keyWindowRootView and applicationWindow against the shared application. The window comes
 * from the delegate's window when it has one, and otherwise from the first window created. The
 * root view is read again on each call, so a new root view controller shows at once. The window
 * itself is looked up once and kept, so replacing the delegate's window afterwards does not change
 * it.
 */
#include "app/ui/KeyWindowRootView.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

using platform::ui::Application;
using platform::ui::ViewController;
using platform::ui::Window;

// A delegate whose window a test sets through the public field; left unset, it reports no window.
class WindowDelegate final : public platform::ui::ApplicationDelegate {
 public:
  std::shared_ptr<Window> window() const override { return window_; }
  std::shared_ptr<Window> window_;
};

class KeyWindowRootViewTest : public ::testing::Test {};

TEST_F(KeyWindowRootViewTest, FollowsTheRootOfTheDelegatesWindow) {
  auto other = Window::create();  // made first: the delegate's window still wins
  other->setRootViewController(ViewController::create());
  auto delegate = std::make_shared<WindowDelegate>();
  delegate->window_ = Window::create();
  Application::shared().setDelegate(delegate);
  auto first = ViewController::create();
  delegate->window_->setRootViewController(first);

  EXPECT_EQ(keyWindowRootView(), first->view());

  // The root view controller is swapped on the same window, so a cached root view would fail here.
  auto second = ViewController::create();
  delegate->window_->setRootViewController(second);
  EXPECT_EQ(keyWindowRootView(), second->view());
  EXPECT_EQ(applicationWindow(), delegate->window_);

  // Looked up once: the window first found stays while it lives.
  const auto kept = delegate->window_;
  delegate->window_ = Window::create();
  EXPECT_EQ(applicationWindow(), kept);
}

// The delegate's window is left null, so the first of the two windows is taken even though a
// second exists.
TEST_F(KeyWindowRootViewTest, WithoutADelegateWindowTakesTheFirstWindow) {
  Application::shared().setDelegate(std::make_shared<WindowDelegate>());
  auto first = Window::create();
  auto second = Window::create();
  auto root = ViewController::create();
  first->setRootViewController(root);

  EXPECT_EQ(keyWindowRootView(), root->view());
}

// No window at all and a window without a root view controller both give null.
TEST_F(KeyWindowRootViewTest, IsNullWithoutAWindowOrARootScreen) {
  EXPECT_EQ(keyWindowRootView(), nullptr);
  auto window = Window::create();
  EXPECT_EQ(keyWindowRootView(), nullptr);
}

}  // namespace
