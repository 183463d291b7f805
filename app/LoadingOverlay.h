// LoadingOverlay: the full-window overlay shown during long requests: a white veil at alpha 0.6
// that takes every touch, a three-frame loading animation and the title in upper case (Unicode's
// full mapping: "straße" shows "STRASSE"), in the middle of the window.
//
//   auto overlay = LoadingOverlay::create(window->bounds(), "login");   // shows "LOGIN"
//   window->addSubview(overlay);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

class LoadingOverlay final : public platform::ui::View {
 public:
  static constexpr double kAnimationWidth = 88;
  static constexpr double kAnimationHeight = 30;
  static constexpr double kTitleWidth = 250;
  static constexpr double kTitleHeight = 60;

  // An overlay covering `bounds` (the window's) that shows `title` in upper case.
  static std::shared_ptr<LoadingOverlay> create(const platform::ui::Rect& bounds,
                                                std::string_view title);

  const std::shared_ptr<platform::ui::ImageView>& animationView() const { return animation_; }
  const std::shared_ptr<platform::ui::TextView>& titleView() const { return title_; }

 private:
  explicit LoadingOverlay(const platform::ui::Rect& bounds);

  std::shared_ptr<platform::ui::ImageView> animation_;
  std::shared_ptr<platform::ui::TextView> title_;
};
