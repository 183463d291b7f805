/*
 * Creates the application's navigation controller, styles its bar titles white and, before each
 * push, blanks the back title of the screen being covered.
 */
#include "app/VLNavigationViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"

using platform::ui::BarButtonItem;
using platform::ui::Color;
using platform::ui::ViewController;

std::shared_ptr<VLNavigationViewController> VLNavigationViewController::create(
    const std::shared_ptr<ViewController>& root) {
  std::shared_ptr<VLNavigationViewController> navigation(new VLNavigationViewController());
  // A null root leaves the stack empty.
  if (root) navigation->setViewControllers({root});
  return navigation;
}

void VLNavigationViewController::viewDidLoad() {
  NavigationController::viewDidLoad();
  navigationBar()->setTitleTextAttributes({.foregroundColor = Color::white(), .font = {}});
}

void VLNavigationViewController::pushViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
  // The top screen's back item titles the pushed screen's back button, so it is set before the
  // push while that screen is still last.
  backButtonUIOverride(false);
  NavigationController::pushViewController(controller, animated);
}

void VLNavigationViewController::backButtonUIOverride(bool first) {
  const Controllers& stack = viewControllers();
  if (stack.empty()) return;
  const auto& screen = first ? stack.front() : stack.back();
  screen->navigationItem().setBackBarButtonItem(BarButtonItem::create(""));
}
