/*
 * Implements the base view. The frame holds all geometry, and a scroll offset enters only through
 * the boundsOrigin() hooks. Children are held strongly in back-to-front order, with a weak link up
 * to the parent. Hierarchy changes keep one first responder per tree and notify the moved subtree
 * when its window changes. hitTest() and the coordinate conversions translate points by frame
 * origins minus bounds origins. A synthetic tap climbs the ancestors' tap recognisers. Layout
 * requests coalesce into one posted pass per window. Animations apply at once and only record
 * their timing and post their completion.
 */
#include "platform/ui/View.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform::ui {

namespace {

// Views fainter than this are not drawn and take no touches, as on the platform.
constexpr double kMinimumDrawnAlpha = 0.01;
// The tint used when no view up to the root sets one.
constexpr Color kDefaultTint{0, 122.0 / 255, 1};

// One axis of autoresizing. The change of the superview's length is shared among the flexible
// parts (leading margin, length, trailing margin) in proportion to their sizes, evenly when they
// are all 0; with no flexible part the trailing margin takes it.
void autoresizeAxis(double& origin, double& length, double old_parent, double new_parent,
                    bool flexible_lead, bool flexible_length, bool flexible_trail) {
  int flexible = static_cast<int>(flexible_lead) + static_cast<int>(flexible_length) +
                 static_cast<int>(flexible_trail);
  // With no flexible part, origin and length stay put, so the trailing margin absorbs the whole
  // change.
  if (flexible == 0) return;
  double lead = origin;
  double trail = old_parent - origin - length;
  double total =
      (flexible_lead ? lead : 0) + (flexible_length ? length : 0) + (flexible_trail ? trail : 0);
  double delta = new_parent - old_parent;
  // Parent 300→400 with origin 50, length 100, flexible width and right margin: trail 150, total
  // 250, so length gains 100 × 100 / 250 = 40, and the right margin implicitly gains 60. When
  // total is 0, each flexible part gets delta / flexible.
  auto share = [&](double part) { return total != 0 ? delta * part / total : delta / flexible; };
  double lead_share = flexible_lead ? share(lead) : 0;
  double length_share = flexible_length ? share(length) : 0;
  origin += lead_share;
  // The trailing share is never applied: it is whatever the parent's new length leaves.
  length += length_share;
}

std::shared_ptr<View> findFirst(const std::shared_ptr<View>& view,
                                const std::function<bool(const View&)>& matches) {
  // Pre-order, depth first: the view itself, then each subview's subtree back to front.
  if (matches(*view)) return view;
  for (const auto& child : view->subviews()) {
    if (auto found = findFirst(child, matches)) return found;
  }
  return nullptr;
}

void collect(const std::shared_ptr<View>& view, const std::function<bool(const View&)>& matches,
             std::vector<std::shared_ptr<View>>& found) {
  if (matches(*view)) found.push_back(view);
  for (const auto& child : view->subviews()) collect(child, matches, found);
}

// Main thread only, as every view.
View::AnimationTiming& latestAnimation() {
  // One record shared by every animate() call; each call overwrites it.
  static View::AnimationTiming latest;
  return latest;
}

}  // namespace

std::shared_ptr<View> View::create(Rect frame) {
  // The constructor is protected, so std::make_shared cannot be used.
  return std::shared_ptr<View>(new View(frame));
}

View::View(Rect frame) : frame_(frame) {}

View::~View() = default;

// ---- Geometry

void View::setFrame(const Rect& frame) {
  Size old_size = frame_.size;
  frame_ = frame;
  // A pure move keeps the size, so subviews are neither resized nor is a layout requested.
  if (old_size == frame.size) return;
  // The old size is passed because frame_ already holds the new one and autoresizeAxis needs both.
  if (autoresizes_subviews_) autoresizeSubviews(old_size);
  setNeedsLayout();
}

void View::setBounds(const Rect& bounds) {
  // The new frame is centred on the old centre with the new size, then the origin goes to the
  // virtual hook, which does nothing here.
  Point middle = center();
  setFrame({middle.x - bounds.width() * 0.5, middle.y - bounds.height() * 0.5, bounds.width(),
            bounds.height()});
  setBoundsOrigin(bounds.origin);
}

void View::setCenter(Point center) {
  setFrame({center.x - frame_.width() * 0.5, center.y - frame_.height() * 0.5, frame_.width(),
            frame_.height()});
}

void View::autoresizeSubviews(Size old_size) {
  // Iterates a copy, since a child's virtual setFrame may change this list.
  for (const auto& child : std::vector(subviews_)) {
    AutoresizingMask mask = child->autoresizing_mask_;
    if (mask == AutoresizingMask::None) continue;
    Rect resized = child->frame_;
    autoresizeAxis(resized.origin.x, resized.size.width, old_size.width, frame_.width(),
                   any(mask & AutoresizingMask::FlexibleLeftMargin),
                   any(mask & AutoresizingMask::FlexibleWidth),
                   any(mask & AutoresizingMask::FlexibleRightMargin));
    autoresizeAxis(resized.origin.y, resized.size.height, old_size.height, frame_.height(),
                   any(mask & AutoresizingMask::FlexibleTopMargin),
                   any(mask & AutoresizingMask::FlexibleHeight),
                   any(mask & AutoresizingMask::FlexibleBottomMargin));
    // Through the child's own setFrame, so its subviews are autoresized in turn.
    child->setFrame(resized);
  }
}

Color View::tintColor() const {
  if (tint_color_) return *tint_color_;
  auto parent = superview();
  return parent ? parent->tintColor() : kDefaultTint;
}

bool View::isDrawn() const {
  // An alpha of 0.005 is not drawn; 0.01 is.
  return !hidden_ && alpha_ >= kMinimumDrawnAlpha;
}

// ---- Touches

bool View::acceptsTouches() const {
  if (!isDrawn() || !user_interaction_enabled_) return false;
  auto parent = superview();
  return !parent || parent->acceptsTouches();
}

std::shared_ptr<View> View::hitTest(Point point) {
  if (!isDrawn() || !user_interaction_enabled_) return nullptr;
  if (!pointInside(point)) return nullptr;
  // Reverse order visits the front-most subview first.
  for (auto child = subviews_.rbegin(); child != subviews_.rend(); ++child) {
    const View& v = **child;
    // Into the child's bounds space: the point (50, 40) over a child framed at (30, 20) and
    // scrolled by (0, 100) becomes (20, 120).
    Point local{point.x - v.frame_.minX() + v.boundsOrigin().x,
                point.y - v.frame_.minY() + v.boundsOrigin().y};
    if (auto hit = (*child)->hitTest(local)) return hit;
  }
  // No subview took the point, so this view is the hit.
  return shared_from_this();
}

bool View::tap() {
  return acceptsTouches() && recognizeTap();
}

bool View::recognizeTap() {
  // The tap lands at the middle of the view's own bounds.
  Rect own = bounds();
  Point middle{own.midX(), own.midY()};
  for (auto view = shared_from_this(); view; view = view->superview()) {
    // Iterates a copy, since a recogniser's action may add or remove recognisers.
    for (const auto& recognizer : std::vector(view->gesture_recognizers_)) {
      auto tap = std::dynamic_pointer_cast<TapGestureRecognizer>(recognizer);
      if (tap && tap->numberOfTapsRequired() == 1 &&
          tap->simulate(GestureState::Ended, convertPoint(middle, view.get()))) {
        return true;
      }
    }
  }
  return false;
}

// ---- Coordinates

Point View::offsetInRoot() const {
  auto parent = superview();
  if (!parent) return {};
  Point above = parent->offsetInRoot();
  Point origin = boundsOrigin();
  // Each level adds its frame origin and subtracts its own scroll offset; the root contributes (0,
  // 0) whatever its own offset.
  return {above.x + frame_.minX() - origin.x, above.y + frame_.minY() - origin.y};
}

Point View::convertPoint(Point point, const View* to) const {
  Point mine = offsetInRoot();
  Point theirs = to ? to->offsetInRoot() : Point{};
  // With this view at (10, 20) and the target at (0, 5), the point (1, 1) becomes (11, 16).
  return {point.x + mine.x - theirs.x, point.y + mine.y - theirs.y};
}

Point View::convertPointFrom(Point point, const View* from) const {
  Point mine = offsetInRoot();
  Point theirs = from ? from->offsetInRoot() : Point{};
  return {point.x + theirs.x - mine.x, point.y + theirs.y - mine.y};
}

Rect View::convertRect(const Rect& rect, const View* to) const {
  // Views only translate, so the size carries over unchanged.
  return {convertPoint(rect.origin, to), rect.size};
}

Rect View::convertRectFrom(const Rect& rect, const View* from) const {
  return {convertPointFrom(rect.origin, from), rect.size};
}

// ---- Gesture recognisers

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  auto owner = recognizer->view();
  // Re-adding to the same view changes nothing and adds no duplicate.
  if (owner.get() == this) return;
  if (owner) owner->removeGestureRecognizer(recognizer);
  gesture_recognizers_.push_back(recognizer);
  // A weak back link: the view owns the recogniser, not the other way round.
  recognizer->view_ = weak_from_this();
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  // Only the owning view can remove a recogniser.
  if (!recognizer || recognizer->view().get() != this) return;
  std::erase(gesture_recognizers_, recognizer);
  recognizer->view_.reset();
}

// ---- Hierarchy

void View::addSubview(const std::shared_ptr<View>& view) {
  insertSubview(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  // Refuses null and any view that is this view or one of its ancestors, which would make a cycle.
  if (!view || isDescendantOfView(view.get())) return;
  // Already a child: only its place in the order changes, and no hooks run.
  if (view->superview().get() == this) {
    moveSubview(view, index);
    return;
  }
  // Joining two trees must leave one first responder: the incoming one gives way.
  auto incoming = Responder::firstResponder(*view);
  // The incoming first responder resigns only if it sits inside the added subtree and this tree
  // already has a different one.
  if (incoming && incoming->isDescendantOfView(view.get())) {
    auto resident = Responder::firstResponder(*this);
    if (resident && resident != incoming) incoming->resignWithoutAsking();
  }
  // Captured before detaching, so the hooks below can tell whether the window changed.
  auto old_window = view->window();
  if (auto old_parent = view->superview()) {
    old_parent->eraseSubview(view.get());
    old_parent->setNeedsLayout();
  }
  view->superview_ = weak_from_this();
  subviews_.insert(
      subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
  setNeedsLayout();
  // Hooks run only once both trees are consistent, and window notices go down the subtree only
  // when the window really changed.
  view->didMoveToSuperview();
  if (view->window() != old_window) view->notifyWindowChanged();
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view,
                              const std::shared_ptr<View>& sibling) {
  insertNextTo(view, sibling, 0);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view,
                              const std::shared_ptr<View>& sibling) {
  insertNextTo(view, sibling, 1);
}

void View::insertNextTo(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling,
                        std::size_t after) {
  // Placing a view next to itself does nothing.
  if (!view || view == sibling) return;
  if (!sibling || sibling->superview().get() != this) {
    addSubview(view);
    return;
  }
  std::size_t index = indexOfSubview(sibling.get()) + after;
  // A subview that moves leaves its own slot first.
  if (view->superview().get() == this && indexOfSubview(view.get()) < index) --index;
  insertSubview(view, index);
}

void View::removeFromSuperview() {
  auto parent = superview();
  if (!parent) return;
  // Keeps the view alive once the parent's erase drops its strong reference.
  auto self = shared_from_this();
  if (auto responder = Responder::firstResponder(*this);
      responder && responder->isDescendantOfView(this)) {
    responder->resignWithoutAsking();
  }
  auto old_window = window();
  parent->eraseSubview(this);
  superview_.reset();
  parent->setNeedsLayout();
  // Called with the superview already cleared.
  didMoveToSuperview();
  if (window() != old_window) notifyWindowChanged();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  if (view && view->superview().get() == this) moveSubview(view, subviews_.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
  if (view && view->superview().get() == this) moveSubview(view, 0);
}

void View::moveSubview(const std::shared_ptr<View>& view, std::size_t index) {
  eraseSubview(view.get());
  subviews_.insert(
      subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
}

void View::eraseSubview(const View* view) {
  std::erase_if(subviews_, [view](const std::shared_ptr<View>& v) { return v.get() == view; });
}

std::size_t View::indexOfSubview(const View* view) const {
  auto found = std::find_if(subviews_.begin(), subviews_.end(),
                            [view](const std::shared_ptr<View>& v) { return v.get() == view; });
  // Returns subviews_.size() for a view that is not a subview.
  return static_cast<std::size_t>(found - subviews_.begin());
}

void View::notifyWindowChanged() {
  didMoveToWindow();
  // A layout requested while outside any window had no window to schedule it on, so it is
  // requested now.
  if (needs_layout_) requestLayoutPass();
  for (const auto& child : std::vector(subviews_)) child->notifyWindowChanged();
}

std::shared_ptr<View> View::viewWithTag(std::int64_t tag) {
  return findFirst(shared_from_this(), [tag](const View& v) { return v.tag_ == tag; });
}

std::shared_ptr<View> View::viewNamed(std::string_view name) {
  return findFirst(shared_from_this(), [name](const View& v) { return v.name_ == name; });
}

std::vector<std::shared_ptr<View>> View::findViews(
    const std::function<bool(const View&)>& matches) {
  std::vector<std::shared_ptr<View>> found;
  collect(shared_from_this(), matches, found);
  return found;
}

bool View::isDescendantOfView(const View* view) const {
  if (view == nullptr) return false;
  if (view == this) return true;
  auto parent = superview();
  return parent && parent->isDescendantOfView(view);
}

std::shared_ptr<View> View::window() const {
  // shared_from_this() on a const view gives a pointer to const, hence the cast.
  if (isWindow()) return std::const_pointer_cast<View>(shared_from_this());
  auto parent = superview();
  return parent ? parent->window() : nullptr;
}

// ---- Layout

void View::setNeedsLayout() {
  needs_layout_ = true;
  // The flag is set even outside a window; the pass is requested once the view joins one.
  requestLayoutPass();
}

void View::requestLayoutPass() {
  auto target = window();
  // At most one posted pass per window; later requests fold into it.
  if (!target || target->layout_pass_pending_) return;
  target->layout_pass_pending_ = true;
  // Captured weakly, so a window destroyed before the pass runs is skipped.
  RunLoop::main().post([weak = std::weak_ptr<View>(target)] {
    if (auto pending = weak.lock()) pending->layoutIfNeeded();
  });
}

void View::layoutIfNeeded() {
  auto self = shared_from_this();  // a layout may detach the view
  // The flag is cleared first, so a layoutSubviews() that asks for layout again schedules a fresh
  // pass.
  layout_pass_pending_ = false;
  if (needs_layout_) {
    // Cleared before the hook, so a layout that calls setNeedsLayout() on itself waits for the
    // next pass instead of being lost.
    needs_layout_ = false;
    layoutSubviews();
  }
  // Parents lay out before children; iterating a copy tolerates a layout that rearranges subviews.
  for (const auto& child : std::vector(subviews_)) child->layoutIfNeeded();
}

Size View::sizeThatFits(Size) const {
  return frame_.size;
}

void View::sizeToFit() {
  setFrame({frame_.origin, sizeThatFits(frame_.size)});
}

// ---- First responder

bool View::isFirstResponder() const {
  return Responder::isFirstResponder(*this);
}

bool View::becomeFirstResponder() {
  // Already first responder: no hook is asked and no other view resigns.
  if (isFirstResponder()) return true;
  auto self = shared_from_this();
  // The view is asked before the current responder resigns, so a refusal leaves the current one in
  // place.
  if (!shouldBecomeFirstResponder()) return false;
  if (auto current = Responder::firstResponder(*this);
      current && !current->resignFirstResponder()) {
    return false;
  }
  Responder::set(self);
  didBecomeFirstResponder();
  return true;
}

bool View::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  auto self = shared_from_this();
  // A refusal keeps the view as first responder.
  if (!shouldResignFirstResponder()) return false;
  Responder::clear(*this);
  didResignFirstResponder();
  return true;
}

void View::resignWithoutAsking() {
  auto self = shared_from_this();
  // No shouldResign hook is asked; the did-resign notice still runs.
  Responder::clear(*this);
  didResignFirstResponder();
}

bool View::endEditing(bool force) {
  auto responder = Responder::firstResponder(*this);
  if (!responder || !responder->isDescendantOfView(this)) return true;
  // Without force, the responder may refuse, and this returns its answer.
  if (!force) return responder->resignFirstResponder();
  responder->resignWithoutAsking();
  return true;
}

// ---- Animations

void View::animate(TimeInterval duration, const std::function<void()>& animations,
                   Completion completion) {
  // No delay and no options.
  animate(duration, 0, AnimationOptions::None, animations, std::move(completion));
}

View::AnimationTiming View::lastAnimation() {
  return latestAnimation();
}

void View::animate(TimeInterval duration, TimeInterval delay, AnimationOptions,
                   const std::function<void()>& animations, Completion completion) {
  // Recorded before the animations closure runs.
  latestAnimation() = {duration, delay};
  if (animations) animations();
  if (!completion) return;
  // A delay of 0.2 plus a duration of 0.35 posts the completion 0.55 s later; a negative sum posts
  // it at once. It always receives true.
  RunLoop::main().postAfter(std::max(0.0, delay + duration),
                            [done = std::move(completion)] { done(true); });
}

void View::transition(const std::shared_ptr<View>& view, TimeInterval duration,
                      AnimationOptions options, const std::function<void()>& animations,
                      Completion completion) {
  // A null view runs neither the animations nor the completion.
  if (!view) return;
  animate(duration, 0, options, animations, std::move(completion));
}

}  // namespace platform::ui
