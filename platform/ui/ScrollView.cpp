/*
 * Stores scroll state and reports each offset change first to the subclass hook, then to the
 * delegate. A drag runs beginDragging, dragTo and endDragging in that order. The drag switches the
 * main run loop to Tracking and restores the mode it saved at the start.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace platform::ui {

std::shared_ptr<ScrollView> ScrollView::create(Rect frame) {
  return std::shared_ptr<ScrollView>(new ScrollView(frame));
}

ScrollView::ScrollView(Rect frame) : View(frame) {}

void ScrollView::setContentSize(Size size) {
  if (size == content_size_) return;
  content_size_ = size;
  if (onContentSizeChange) onContentSizeChange();
}

void ScrollView::setContentOffset(Point offset, bool) {
  if (offset == content_offset_) return;
  content_offset_ = offset;
  didChangeContentOffset();
  if (auto listener = delegate()) listener->scrollViewDidScroll(*this);
}

Point ScrollView::clamped(Point offset) const {
  double min_x = -content_inset_.left;
  double min_y = -content_inset_.top;
  // Example: with content height 800, zero insets and a frame 504 high, y stays within 0..296.
  // Content shorter than the frame makes max equal min, so the offset is pinned at minus the top
  // inset.
  double max_x = std::max(min_x, content_size_.width + content_inset_.right - frame().width());
  double max_y = std::max(min_y, content_size_.height + content_inset_.bottom - frame().height());
  return {std::clamp(offset.x, min_x, max_x), std::clamp(offset.y, min_y, max_y)};
}

void ScrollView::placeInView(const std::shared_ptr<View>& view, const Rect& frame, bool inView) {
  if (!view) return;
  if (inView) {
    view->setFrame(frame);
    // The view is added only when another view, or none, holds it. A view is taken out only while
    // this scroll view still holds it, so a view moved elsewhere is left alone.
    if (view->superview().get() != this) addSubview(view);
  } else if (view->superview().get() == this) {
    view->removeFromSuperview();
  }
}

bool ScrollView::beginDragging() {
  if (!scroll_enabled_ || dragging_) return false;
  // A strong reference keeps the scroll view alive if a delegate callback lets go of it mid-call.
  auto self = shared_from_this();
  dragging_ = true;
  mode_before_drag_ = RunLoop::main().currentMode();
  RunLoop::main().setCurrentMode(RunLoopMode::Tracking);
  if (auto listener = delegate()) listener->scrollViewWillBeginDragging(*this);
  return true;
}

void ScrollView::dragTo(Point offset) {
  if (dragging_) setContentOffset(clamped(offset));
}

void ScrollView::endDragging(bool decelerate) {
  if (!dragging_) return;
  auto self = shared_from_this();
  dragging_ = false;
  if (auto listener = delegate()) listener->scrollViewDidEndDragging(*this, decelerate);
  if (decelerate) {
    if (auto listener = delegate()) listener->scrollViewWillBeginDecelerating(*this);
    if (auto listener = delegate()) listener->scrollViewDidEndDecelerating(*this);
  }
  RunLoop::main().setCurrentMode(mode_before_drag_);
}

bool ScrollView::drag(Point offset, bool decelerate) {
  if (!beginDragging()) return false;
  dragTo(offset);
  endDragging(decelerate);
  return true;
}

}  // namespace platform::ui
