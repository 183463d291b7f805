// VisibleScreen: what a person sees on the application's key window right now: the controller
// whose screen shows (the root, or the last controller presented over it), the navigation
// controller whose bar is up, the views that are shown, the progress overlays and the alerts.
// The renderer reads it and the commands find what they tap in it.
//
//   auto screen = VisibleScreen::current();
//   for (const auto& field : screen.find<TextField>()) { ... }   // shown fields, depth first
//   if (auto alert = VisibleScreen::frontAlert()) alert->tapButton("OK");
//
// A snapshot: take a new one after anything changed. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform::device {

class VisibleScreen final {
 public:
  // The application's key window, or an empty screen when there is none.
  static VisibleScreen current();
  explicit VisibleScreen(std::shared_ptr<ui::Window> window);

  // Null when there is no key window.
  const std::shared_ptr<ui::Window>& window() const { return window_; }
  // The root, or the last of the controllers presented over it; null without a root.
  const std::shared_ptr<ui::ViewController>& controller() const { return controller_; }
  // The navigation controller in the screen whose bar is shown; null when none.
  const std::shared_ptr<ui::NavigationController>& navigation() const { return navigation_; }

  // The window's subviews, back to front: the screen's view and whatever was put over it. Empty
  // while the window is hidden.
  std::vector<std::shared_ptr<ui::View>> roots() const;
  // The shown views of the screen that match, depth first.
  std::vector<std::shared_ptr<ui::View>> findViews(
      const std::function<bool(const ui::View&)>& matches) const;
  template <class T>
  std::vector<std::shared_ptr<T>> find() const;
  // The progress overlays that are up, back to front.
  std::vector<std::shared_ptr<ui::ProgressHUD>> overlays() const;

  // The alert in front, which takes the taps; null when no alert is up.
  static std::shared_ptr<ui::AlertView> frontAlert();
  // Whether the view and all its ancestors are drawn (View::isDrawn()) and on screen.
  static bool isShown(const ui::View& view);
  // False for a view of some size that lies wholly outside its window (a drawer parked beyond
  // the edge): no eye sees it and no finger reaches it. A view of no size may still hold views
  // that show, and a view inside a scroll view may be scrolled into sight, so both count as on
  // screen.
  static bool isOnScreen(const ui::View& view);

 private:
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<ui::ViewController> controller_;
  std::shared_ptr<ui::NavigationController> navigation_;
};

template <class T>
std::vector<std::shared_ptr<T>> VisibleScreen::find() const {
  std::vector<std::shared_ptr<T>> found;
  auto isT = [](const ui::View& view) { return dynamic_cast<const T*>(&view) != nullptr; };
  for (const auto& view : findViews(isT)) found.push_back(std::static_pointer_cast<T>(view));
  return found;
}

}  // namespace platform::device
