/*
 * The constructor records the key window, follows presentedViewController to the frontmost
 * controller, and searches that controller's children for a navigation controller whose view lies
 * in the window. roots, findViews, find and overlays read the window's view tree on each call.
 * They filter with isShown, which applies isDrawn and isOnScreen to the view and to every one of
 * its ancestors.
 */
#include "platform/device/VisibleScreen.h"

#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"

namespace platform::device {

namespace {

using ui::NavigationController;
using ui::View;
using ui::ViewController;

// The navigation controller of the screen whose view is on the window: the controller itself or
// one of the children it shows, nearest first.
std::shared_ptr<NavigationController> shownNavigation(const std::shared_ptr<ViewController>& from,
                                                      const View& window) {
  const auto& view = from->viewIfLoaded();
  // A controller whose view is not loaded or not in the window is pruned together with all its
  // children.
  if (!view || !view->isDescendantOfView(&window)) return nullptr;
  // The controller itself is tried first, then its children in order, depth first; the first match
  // wins.
  if (auto navigation = std::dynamic_pointer_cast<NavigationController>(from)) return navigation;
  for (const auto& child : from->childViewControllers()) {
    if (auto navigation = shownNavigation(child, window)) return navigation;
  }
  return nullptr;
}

}  // namespace

VisibleScreen VisibleScreen::current() {
  return VisibleScreen(ui::Application::shared().keyWindow());
}

VisibleScreen::VisibleScreen(std::shared_ptr<ui::Window> window) : window_(std::move(window)) {
  if (!window_) return;
  controller_ = window_->rootViewController();
  if (!controller_) return;
  while (auto presented = controller_->presentedViewController()) controller_ = presented;
  navigation_ = shownNavigation(controller_, *window_);
  // A navigation controller whose bar is hidden counts as none, so no navigation line is written.
  if (navigation_ && navigation_->isNavigationBarHidden()) navigation_ = nullptr;
}

std::vector<std::shared_ptr<View>> VisibleScreen::roots() const {
  // A hidden window yields no roots, so nothing under it is found or rendered.
  if (!window_ || !window_->isDrawn()) return {};
  return window_->subviews();
}

std::vector<std::shared_ptr<View>> VisibleScreen::findViews(
    const std::function<bool(const View&)>& matches) const {
  std::vector<std::shared_ptr<View>> found;
  // isShown is applied to each candidate, so a match under an undrawn or off-screen ancestor is
  // dropped.
  auto shownMatch = [&matches](const View& view) { return isShown(view) && matches(view); };
  for (const auto& root : roots()) {
    for (auto& view : root->findViews(shownMatch)) found.push_back(std::move(view));
  }
  return found;
}

std::vector<std::shared_ptr<ui::ProgressHUD>> VisibleScreen::overlays() const {
  std::vector<std::shared_ptr<ui::ProgressHUD>> up;
  for (auto& hud : find<ui::ProgressHUD>()) {
    // Only HUDs whose own isShown() is true count as up.
    if (hud->isShown()) up.push_back(std::move(hud));
  }
  return up;
}

std::shared_ptr<ui::AlertView> VisibleScreen::frontAlert() {
  auto alerts = ui::AlertView::visibleAlerts();
  // The last visible alert is taken as the front one.
  return alerts.empty() ? nullptr : alerts.back();
}

bool VisibleScreen::isShown(const View& view) {
  for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
    // Any ancestor that is not drawn or is off screen hides the view.
    if (!ancestor->isDrawn() || !isOnScreen(*ancestor)) return false;
  }
  return view.isDrawn() && isOnScreen(view);
}

bool VisibleScreen::isOnScreen(const View& view) {
  const auto window = view.window();
  // A view with no window, the window itself, or a view with empty bounds counts as on screen.
  if (!window || window.get() == &view || view.bounds().isEmpty()) return true;
  for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
    if (dynamic_cast<const ui::ScrollView*>(ancestor.get())) return true;
  }
  // Converts the view's bounds into window coordinates and checks whether they overlap the
  // window's bounds.
  return view.convertRect(view.bounds(), window.get()).intersects(window->bounds());
}

}  // namespace platform::device
