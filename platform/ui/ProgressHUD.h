// ProgressHUD: the progress and message overlay. It covers the view it is added to and shows a
// spinner, an annular progress from 0 to 1, a custom view or its text alone, with a label and a
// detail label. It is a view of the tree, so tests and the device find it there.
//
//   ProgressHUD::showText(root, "网络故障，请检查网络", 2.0);   // gone 2.0 s later
//
//   auto hud = ProgressHUD::showHUDAddedTo(root, true);         // spinner
//   hud->setLabelText("请求中...");
//   hud->hide(true, 1.5);
//
// Animations apply their end state at once: a hidden overlay is transparent at once and leaves
// its view (removeFromSuperViewOnHide) and runs completionBlock when the fade has ended, on the
// main run loop. Delays and fades run on timers that the overlay owns, so an overlay that goes
// away cancels them. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"

namespace platform::ui {

enum class ProgressHUDMode { Indeterminate, AnnularDeterminate, CustomView, Text };

class ProgressHUD final : public View {
 public:
  // How long the fade of an animated hide takes.
  static constexpr TimeInterval kAnimationDuration = 0.3;

  // A hidden overlay (transparent) of that frame, in no view.
  static std::shared_ptr<ProgressHUD> create(Rect frame = {});

  // A new overlay over the view's bounds, added to it and shown, with removeFromSuperViewOnHide
  // set. Null for a null view.
  static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<View>& view,
                                                     bool animated);
  // The front-most overlay among the view's subviews that is shown; null when none.
  static std::shared_ptr<ProgressHUD> HUDForView(const std::shared_ptr<View>& view);
  // Hides HUDForView(view), removing it from the view once hidden; false when there was none.
  static bool hideHUDForView(const std::shared_ptr<View>& view, bool animated);
  // The screens' message: a text-only overlay on the view, shown animated and hidden (animated)
  // after the delay. Null for a null view.
  static std::shared_ptr<ProgressHUD> showText(const std::shared_ptr<View>& view, std::string text,
                                               TimeInterval hideAfterSeconds);

  ProgressHUDMode mode() const { return mode_; }
  void setMode(ProgressHUDMode mode);
  const std::string& labelText() const { return label_text_; }
  void setLabelText(std::string text) { label_text_ = std::move(text); }
  const std::string& detailsLabelText() const { return details_label_text_; }
  void setDetailsLabelText(std::string text) { details_label_text_ = std::move(text); }
  // The fraction done, 0 to 1, that the annular mode shows; kept as given.
  float progress() const { return progress_; }
  void setProgress(float progress) { progress_ = progress; }
  // Shown, as a subview, in the CustomView mode.
  const std::shared_ptr<View>& customView() const { return custom_view_; }
  void setCustomView(std::shared_ptr<View> view);

  bool removeFromSuperViewOnHide() const { return remove_from_superview_on_hide_; }
  void setRemoveFromSuperViewOnHide(bool remove) { remove_from_superview_on_hide_ = remove; }
  bool dimBackground() const { return dim_background_; }
  void setDimBackground(bool dim) { dim_background_ = dim; }
  bool taskInProgress() const { return task_in_progress_; }
  void setTaskInProgress(bool inProgress) { task_in_progress_ = inProgress; }
  // Layout of the box, recorded for the device.
  double margin() const { return margin_; }
  void setMargin(double margin) { margin_ = margin; }
  double xOffset() const { return x_offset_; }
  void setXOffset(double offset) { x_offset_ = offset; }
  double yOffset() const { return y_offset_; }
  void setYOffset(double offset) { y_offset_ = offset; }

  // Runs each time a hide has ended (after the removal from the view).
  std::function<void()> completionBlock;

  bool isShown() const { return shown_; }
  // Shows the overlay and cancels a pending delayed hide and an unfinished fade, so an overlay
  // shown again stays up.
  void show(bool animated);
  // Nothing when the overlay is not shown.
  void hide(bool animated);
  // Hides the overlay after the delay; a later call replaces the pending one.
  void hide(bool animated, TimeInterval delay);

 private:
  explicit ProgressHUD(Rect frame);
  // The end of a hide: leaves the view when asked to, then runs completionBlock.
  void finishHiding();
  void placeCustomView();

  ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
  std::string label_text_;
  std::string details_label_text_;
  float progress_ = 0;
  std::shared_ptr<View> custom_view_;
  bool remove_from_superview_on_hide_ = false;
  bool dim_background_ = false;
  bool task_in_progress_ = false;
  double margin_ = 20;
  double x_offset_ = 0;
  double y_offset_ = 0;
  bool shown_ = false;
  ScopedTimer delayed_hide_;
  ScopedTimer fade_;
};

}  // namespace platform::ui
