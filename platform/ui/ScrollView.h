// ScrollView: a view whose content (its subviews) is larger than itself and is moved by the
// content offset, the origin of its bounds.
//
//   auto form = ScrollView::create({0, 64, 320, 504});
//   form->setContentSize({320, 800});
//   form->setContentOffset({0, 70}, true);   // scrollViewDidScroll, at once
//   form->drag({0, 200});                    // as a finger would: see drag()
//
// Animations are not modelled: an animated offset applies at once. Paging and bouncing are
// properties only; a drag settles where it is asked to, within the scrollable range.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace platform::ui {

class ScrollView;

// Derive from it virtually (public virtual ScrollViewDelegate): the table, collection and text
// view delegates extend it, and one screen may be the delegate of several of them.
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView&) {}
  virtual void scrollViewWillBeginDragging(ScrollView&) {}
  virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
  virtual void scrollViewDidEndDecelerating(ScrollView&) {}
};

class ScrollView : public View {
 public:
  static std::shared_ptr<ScrollView> create(Rect frame = {});

  Size contentSize() const { return content_size_; }
  // Calls onContentSizeChange when the size changes.
  void setContentSize(Size size);
  Point contentOffset() const { return content_offset_; }
  // Tells the delegate (scrollViewDidScroll) when the offset changes; not clamped.
  void setContentOffset(Point offset, bool animated = false);
  const EdgeInsets& contentInset() const { return content_inset_; }
  void setContentInset(const EdgeInsets& inset) { content_inset_ = inset; }
  bool isScrollEnabled() const { return scroll_enabled_; }
  void setScrollEnabled(bool enabled) { scroll_enabled_ = enabled; }
  bool isPagingEnabled() const { return paging_enabled_; }
  void setPagingEnabled(bool enabled) { paging_enabled_ = enabled; }
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool showsHorizontalScrollIndicator() const { return shows_horizontal_indicator_; }
  void setShowsHorizontalScrollIndicator(bool shows) { shows_horizontal_indicator_ = shows; }
  bool showsVerticalScrollIndicator() const { return shows_vertical_indicator_; }
  void setShowsVerticalScrollIndicator(bool shows) { shows_vertical_indicator_ = shows; }
  double zoomScale() const { return zoom_scale_; }
  void setZoomScale(double scale) { zoom_scale_ = scale; }

  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The platform's observation of the key path "contentSize": called after each change.
  std::function<void()> onContentSizeChange;

  // ---- A synthetic drag, in steps (a test may run the loop in between) or at once. While the
  // finger is down the main run loop runs in the Tracking mode, so timers of the Default mode
  // wait; the mode in force before returns when the drag ends.
  // Nothing happens (false) while scrolling is off or a drag is under way.
  bool beginDragging();
  // Moves the content to the offset, kept within the scrollable range.
  void dragTo(Point offset);
  // Lifts the finger: scrollViewDidEndDragging(decelerate), and with deceleration
  // scrollViewWillBeginDecelerating and scrollViewDidEndDecelerating.
  void endDragging(bool decelerate = false);
  bool isDragging() const { return dragging_; }
  // beginDragging(), dragTo(offset), endDragging(decelerate).
  bool drag(Point offset, bool decelerate = false);

 protected:
  explicit ScrollView(Rect frame = {});
  // Called when the content offset changes, before the delegate hears of it, so that a table
  // has the rows that came into view in place by then.
  virtual void didChangeContentOffset() {}
  Point boundsOrigin() const override { return content_offset_; }
  void setBoundsOrigin(Point origin) override { setContentOffset(origin); }
  // The offset kept within the scrollable range: the content size plus the content insets.
  Point clamped(Point offset) const;
  // For the views a list keeps only while they are in view (its cells, headers and footers):
  // gives the view its frame and makes it a subview when `inView`, else takes it out.
  void placeInView(const std::shared_ptr<View>& view, const Rect& frame, bool inView);

 private:
  Size content_size_;
  Point content_offset_;
  EdgeInsets content_inset_;
  bool scroll_enabled_ = true;
  bool paging_enabled_ = false;
  bool bounces_ = true;
  bool shows_horizontal_indicator_ = true;
  bool shows_vertical_indicator_ = true;
  double zoom_scale_ = 1.0;
  std::weak_ptr<ScrollViewDelegate> delegate_;
  bool dragging_ = false;
  RunLoopMode mode_before_drag_ = RunLoopMode::Default;
};

}  // namespace platform::ui
