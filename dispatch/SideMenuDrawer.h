// SideMenuDrawer: how the listening screen's side menu slides. The menu table lies just off the
// left edge of the screen while closed and slides in over a grey veil; a finger drags it either
// way and, when let go, it opens if at least half of it shows and closes otherwise. Every move
// runs at one speed: a full open or close lasts kFullMoveSeconds.
//
//   SideMenuDrawer drawer;
//   drawer.attach(menuTable, veil);                   // closed: off the edge, veil hidden
//   drawer.setSideMenuState(SideMenuDrawer::kOpen);
//   drawer.drag(GestureState::Began, 200);            // positions in the screen's view
//
// Main thread only. The drag's start values are shared by every drawer of the process, as the
// screen has always kept them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/ui/Color.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

class SideMenuDrawer final {
 public:
  // sideMenuState; any other value is only stored.
  static constexpr std::uint64_t kClosed = 0;
  static constexpr std::uint64_t kDragging = 1;
  static constexpr std::uint64_t kOpen = 2;

  static constexpr platform::TimeInterval kFullMoveSeconds = 0.5;
  // Released with at least this share of the menu showing, it opens.
  static constexpr double kOpenShare = 0.5;
  static constexpr platform::ui::Color kVeilColor{0.5, 0.5, 0.5, 0.4};

  // Puts the menu table off the left edge (x = -its width, y = 0) and hides the veil.
  void attach(const std::shared_ptr<platform::ui::View>& menu,
              const std::shared_ptr<platform::ui::View>& veil);

  std::uint64_t sideMenuState() const { return state_; }
  // Stores the state, then: open shows the veil and slides the menu in; dragging shows the veil;
  // closed slides the menu out and hides the veil once the move has started.
  void setSideMenuState(std::uint64_t state);
  bool showBlurView() const { return show_blur_view_; }
  // Shown, the veil is grey at alpha 0.4; it is hidden exactly while the flag is off.
  void setShowBlurView(bool show);
  // Slides the view's x to 0, or, for the menu table told not to show, to minus its width, over
  // |target - x| / width * kFullMoveSeconds.
  void moveView(const std::shared_ptr<platform::ui::View>& view, bool show);

  // A pan in the given state at horizontal position `x` of the screen's view.
  void drag(platform::ui::GestureState gesture, double x);

 private:
  void dragChanged(double x);
  void released();

  std::weak_ptr<platform::ui::View> menu_;
  std::weak_ptr<platform::ui::View> veil_;
  std::uint64_t state_ = kClosed;
  bool show_blur_view_ = false;

  // Where the finger was when the pan began, and the menu's x when dragging took over.
  static inline double touch_start_ = 0;
  static inline double menu_start_ = 0;
};
