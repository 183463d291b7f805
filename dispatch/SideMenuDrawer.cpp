/*
 * Keeps the side menu's state and moves the menu table and the veil to match it. setSideMenuState
 * is where the veil shows or hides and where the menu slides. drag splits a pan into its start,
 * its moves and its release, and the release settles the state from how much of the menu shows.
 */
#include "dispatch/SideMenuDrawer.h"

#include <algorithm>
#include <cmath>

using platform::ui::GestureState;
using platform::ui::Rect;
using platform::ui::View;

void SideMenuDrawer::attach(const std::shared_ptr<View>& menu, const std::shared_ptr<View>& veil) {
  menu_ = menu;
  veil_ = veil;
  if (veil) veil->setHidden(true);
  if (menu) {
    const Rect frame = menu->frame();
    // Width and height are kept and only x and y change, so the menu starts fully hidden to the
    // left.
    menu->setFrame({-frame.width(), 0, frame.width(), frame.height()});
  }
}

void SideMenuDrawer::setSideMenuState(std::uint64_t state) {
  state_ = state;
  switch (state) {
    case kOpen:
      setShowBlurView(true);
      moveView(menu_.lock(), true);
      break;
    case kDragging:
      setShowBlurView(true);
      break;
    case kClosed:
      moveView(menu_.lock(), false);
      setShowBlurView(false);
      break;
    default:
      break;
  }
}

void SideMenuDrawer::setShowBlurView(bool show) {
  show_blur_view_ = show;
  const auto veil = veil_.lock();
  if (!veil) return;
  if (show) veil->setBackgroundColor(kVeilColor);
  veil->setHidden(!show);
}

void SideMenuDrawer::moveView(const std::shared_ptr<View>& view, bool show) {
  if (!view) return;
  const Rect frame = view->frame();
  const double width = frame.width();
  // Only the menu table, when told not to show, goes to minus its width; any other view, and the
  // menu when shown, goes to 0.
  const double target = view == menu_.lock() && !show ? -width : 0;
  const double distance = std::abs(target - frame.minX());
  // Duration scales with distance. A 300-wide menu opening from x -150 moves 150, so 150 / 300 *
  // 0.5 = 0.25 s. A zero width gives no animation and avoids a division by zero.
  const double duration = width > 0 ? distance / width * kFullMoveSeconds : 0;
  View::animate(duration, [view, frame, target] {
    view->setFrame({target, frame.minY(), frame.width(), frame.height()});
  });
}

void SideMenuDrawer::drag(GestureState gesture, double x) {
  switch (gesture) {
    case GestureState::Began:
      touch_start_ = x;
      break;
    case GestureState::Changed:
      dragChanged(x);
      break;
    case GestureState::Ended:
    case GestureState::Cancelled:
      released();
      break;
    default:
      break;
  }
}

void SideMenuDrawer::dragChanged(double x) {
  const auto menu = menu_.lock();
  if (!menu) return;
  const Rect frame = menu->frame();
  switch (state_) {
    case kOpen:
      // The first move on an open menu only switches to dragging and records the menu's x; the
      // menu follows the finger from the next move on.
      setSideMenuState(kDragging);
      menu_start_ = frame.minX();
      break;
    case kDragging: {
      // The result is clamped to [-width, 0] so the menu can never pass x 0. For example, with the
      // menu starting at 0, a touch going from 200 to 120 gives -80.
      const double followed =
          std::min(std::max(x - touch_start_ + menu_start_, -frame.width()), 0.0);
      menu->setFrame({followed, frame.minY(), frame.width(), frame.height()});
      break;
    }
    case kClosed:
      // Only a move to the right of where the pan began pulls the menu out.
      if (x > touch_start_) {
        setSideMenuState(kDragging);
        menu_start_ = frame.minX();
      }
      break;
    default:
      break;
  }
}

void SideMenuDrawer::released() {
  const auto menu = menu_.lock();
  if (state_ != kDragging || !menu) return;
  const Rect frame = menu->frame();
  // Because the menu lies at x ≤ 0, maxX is its visible width. A 300-wide menu at -140 has maxX
  // 160 ≥ 150 and opens, while at -160 it closes.
  setSideMenuState(frame.maxX() >= frame.width() * kOpenShare ? kOpen : kClosed);
}
