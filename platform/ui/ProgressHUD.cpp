/*
 * Builds overlays that start transparent and stretch with their view, then drives them with a
 * shown flag and two owned timers, one for a delayed hide and one for the fade of an animated
 * hide. show cancels both timers. hide clears the flag, drops the alpha at once and finishes
 * either right away or after the fade. finishHiding removes the overlay when asked to and then
 * runs the completion. The static helpers look for overlays among a view's subviews, starting from
 * the last.
 */
#include "platform/ui/ProgressHUD.h"

#include <iterator>

namespace platform::ui {

std::shared_ptr<ProgressHUD> ProgressHUD::create(Rect frame) {
  return std::shared_ptr<ProgressHUD>(new ProgressHUD(frame));
}

ProgressHUD::ProgressHUD(Rect frame) : View(frame) {
  // Starts transparent, and isShown stays false until show is called.
  setAlpha(0);
  setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<View>& view,
                                                         bool animated) {
  if (!view) return nullptr;
  // Covers the view's bounds; the autoresizing mask set in the constructor keeps it covering the
  // view on resize.
  auto hud = create(view->bounds());
  hud->setRemoveFromSuperViewOnHide(true);
  view->addSubview(hud);
  hud->show(animated);
  return hud;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(const std::shared_ptr<View>& view) {
  if (!view) return nullptr;
  // Reverse iterators rather than std::views::reverse, which clang 14 cannot compile with
  // libstdc++ 12.
  const auto& subviews = view->subviews();
  // Scans from the last subview back, so the most recently added shown overlay is found first.
  for (auto subview = std::rbegin(subviews); subview != std::rend(subviews); ++subview) {
    auto hud = std::dynamic_pointer_cast<ProgressHUD>(*subview);
    // Overlays that are fading out are skipped, because hide clears the shown flag before the
    // fade.
    if (hud && hud->isShown()) return hud;
  }
  return nullptr;
}

bool ProgressHUD::hideHUDForView(const std::shared_ptr<View>& view, bool animated) {
  const auto hud = HUDForView(view);
  if (!hud) return false;
  // Also set on overlays that did not come from showHUDAddedTo, so any overlay found here leaves
  // the view once hidden.
  hud->setRemoveFromSuperViewOnHide(true);
  hud->hide(animated);
  return true;
}

std::shared_ptr<ProgressHUD> ProgressHUD::showText(const std::shared_ptr<View>& view,
                                                   std::string text,
                                                   TimeInterval hideAfterSeconds) {
  auto hud = showHUDAddedTo(view, true);
  if (!hud) return nullptr;
  hud->setMode(ProgressHUDMode::Text);
  hud->setLabelText(std::move(text));
  // The overlay is shown first, so the delayed hide finds it shown and fades it out.
  hud->hide(true, hideAfterSeconds);
  return hud;
}

void ProgressHUD::setMode(ProgressHUDMode mode) {
  mode_ = mode;
  // Placing again adds or removes the custom view to match the new mode.
  placeCustomView();
}

void ProgressHUD::setCustomView(std::shared_ptr<View> view) {
  // Detached only while it is still this overlay's subview; a view moved elsewhere stays where it
  // is.
  if (custom_view_ && custom_view_->superview().get() == this) custom_view_->removeFromSuperview();
  custom_view_ = std::move(view);
  placeCustomView();
}

void ProgressHUD::placeCustomView() {
  if (!custom_view_) return;
  if (mode_ != ProgressHUDMode::CustomView) {
    if (custom_view_->superview().get() == this) custom_view_->removeFromSuperview();
    return;
  }
  // Centered in the overlay and shifted by the offsets; changing an offset later does not move it
  // until the next placement.
  custom_view_->setCenter({bounds().midX() + x_offset_, bounds().midY() + y_offset_});
  addSubview(custom_view_);
}

void ProgressHUD::show(bool /*animated*/) {
  // Resetting the fade cancels the removal and completion queued by an earlier animated hide.
  delayed_hide_.reset();
  fade_.reset();
  shown_ = true;
  setAlpha(1);
}

void ProgressHUD::hide(bool animated) {
  // Repeated hides return here, so finishHiding and the completion run once per show.
  if (!shown_) return;
  shown_ = false;
  delayed_hide_.reset();
  setAlpha(0);
  if (!animated) {
    // An unanimated hide removes the overlay and runs the completion before returning.
    finishHiding();
    return;
  }
  // The timer is ours, so `this` outlives every call it makes.
  fade_ =
      Timer::scheduled(kAnimationDuration, false, RunLoopMode::Common, [this] { finishHiding(); });
}

void ProgressHUD::hide(bool animated, TimeInterval delay) {
  // Replacing the timer cancels any pending one; when it fires, hide still does nothing unless the
  // overlay is shown.
  delayed_hide_ =
      Timer::scheduled(delay, false, RunLoopMode::Common, [this, animated] { hide(animated); });
}

void ProgressHUD::finishHiding() {
  // Leaving the view may drop the last reference to the overlay.
  const auto self = shared_from_this();
  if (remove_from_superview_on_hide_) removeFromSuperview();
  // Copied first, so the callback may reassign completionBlock while it runs.
  if (const auto completion = completionBlock) completion();
}

}  // namespace platform::ui
