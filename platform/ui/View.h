// View: the base of every view. A view is owned by a std::shared_ptr (make one with create(), a
// subclass with its own create()); its superview holds it strongly, it holds its superview weakly.
//
//   auto panel = View::create({0, 0, 320, 100});
//   auto badge = Label::create({10, 10, 60, 20});
//   panel->addSubview(badge);
//   badge->setCenter({160, 50});                    // frame becomes {130, 40, 60, 20}
//   View::animate(0.35, [&] { badge->setAlpha(0); }, [](bool) { /* 0.35 s later */ });
//
// The frame is the one source of geometry: bounds are {origin, frame.size} (the origin is the
// content offset for a scroll view, (0, 0) otherwise) and the centre is the frame's middle. Every
// geometry setter goes through the virtual setFrame(). Nothing is drawn: the device renders the
// tree as text. A view in a window is laid out on the next pass of the main run loop after
// setNeedsLayout(). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/AssociatedObjects.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Bitmask.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"

namespace platform::ui {

class GestureRecognizer;

// Which of a view's margins and sizes follow a change of its superview's size.
enum class AutoresizingMask : unsigned {
  None = 0,
  FlexibleLeftMargin = 1 << 0,
  FlexibleWidth = 1 << 1,
  FlexibleRightMargin = 1 << 2,
  FlexibleTopMargin = 1 << 3,
  FlexibleHeight = 1 << 4,
  FlexibleBottomMargin = 1 << 5,
};
template <>
struct EnableBitmask<AutoresizingMask> : std::true_type {};

enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

// Options of View::animate() and View::transition(); they shape only the motion, which is not
// modelled.
enum class AnimationOptions : unsigned {
  None = 0,
  AllowUserInteraction = 1 << 1,
  BeginFromCurrentState = 1 << 2,
  CurveEaseIn = 1 << 16,
  CurveEaseOut = 2 << 16,
  CurveLinear = 3 << 16,
  TransitionFlipFromLeft = 1 << 20,
  TransitionFlipFromRight = 2 << 20,
  TransitionCurlUp = 3 << 20,
  TransitionCurlDown = 4 << 20,
  TransitionCrossDissolve = 5 << 20,
  TransitionFlipFromTop = 6 << 20,
  TransitionFlipFromBottom = 7 << 20,
};
template <>
struct EnableBitmask<AnimationOptions> : std::true_type {};

class View : public std::enable_shared_from_this<View> {
 public:
  using Completion = std::function<void(bool finished)>;

  static std::shared_ptr<View> create(Rect frame = {});
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // ---- Geometry
  const Rect& frame() const { return frame_; }
  // Resizes the subviews by their autoresizing masks and asks for a layout when the size changes.
  virtual void setFrame(const Rect& frame);
  Rect bounds() const { return {boundsOrigin(), frame_.size}; }
  // A new size keeps the centre; the origin scrolls a scroll view and is ignored by other views.
  void setBounds(const Rect& bounds);
  Point center() const { return {frame_.midX(), frame_.midY()}; }
  void setCenter(Point center);
  // Kept for the screens that set and reset it; it does not change the frame.
  const AffineTransform& transform() const { return transform_; }
  void setTransform(const AffineTransform& transform) { transform_ = transform; }

  // ---- Appearance
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  double alpha() const { return alpha_; }
  void setAlpha(double alpha) { alpha_ = alpha; }
  // Neither hidden nor fainter than alpha 0.01: what an eye can see and a finger can reach (its
  // ancestors aside).
  bool isDrawn() const;
  const Color& backgroundColor() const { return background_color_; }
  void setBackgroundColor(const Color& color) { background_color_ = color; }
  // The view's own tint or, when it has none, its superview's; the platform's blue at the root.
  Color tintColor() const;
  void setTintColor(std::optional<Color> color) { tint_color_ = color; }
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  ContentMode contentMode() const { return content_mode_; }
  void setContentMode(ContentMode mode) { content_mode_ = mode; }
  // The same switch as layer().masksToBounds.
  bool clipsToBounds() const { return layer_.masksToBounds; }
  void setClipsToBounds(bool clips) { layer_.masksToBounds = clips; }
  Layer& layer() { return layer_; }
  const Layer& layer() const { return layer_; }

  // ---- Identity: the tag screens search by, and the outlet name the device and tests find by.
  std::int64_t tag() const { return tag_; }
  void setTag(std::int64_t tag) { tag_ = tag; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // What other code attaches to the view; released with it.
  AssociatedObjects& associatedObjects() { return associated_objects_; }

  // ---- Touches
  bool isUserInteractionEnabled() const { return user_interaction_enabled_; }
  void setUserInteractionEnabled(bool enabled) { user_interaction_enabled_ = enabled; }
  // True when a finger could reach the view: it and every ancestor are drawn and take touches.
  bool acceptsTouches() const;
  // The deepest view under the point (in this view's coordinates) that takes touches, front-most
  // subviews first; null when the point is outside or the view takes none.
  std::shared_ptr<View> hitTest(Point point);
  bool pointInside(Point point) const { return bounds().contains(point); }
  // A synthetic tap on the view: the first enabled one-tap recogniser of the view or of an
  // ancestor (nearest first) recognises it. Controls and text views answer it their own way.
  // False when the tap reached nothing.
  virtual bool tap();

  // ---- Coordinates (views here only translate). A null view means the root of the tree: the
  // window when the view is in one.
  Point convertPoint(Point point, const View* to) const;
  Point convertPointFrom(Point point, const View* from) const;
  Rect convertRect(const Rect& rect, const View* to) const;
  Rect convertRectFrom(const Rect& rect, const View* from) const;

  // ---- Gesture recognisers (held strongly; a recogniser belongs to one view at a time).
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
    return gesture_recognizers_;
  }

  // ---- Hierarchy
  std::shared_ptr<View> superview() const { return superview_.lock(); }
  // Back to front.
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  // Puts the view in front of the other subviews, taking it from its old superview first; a
  // view that is already a subview only moves to the front. A view cannot contain an ancestor.
  void addSubview(const std::shared_ptr<View>& view);
  void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
  // A sibling that is not a subview adds the view in front, as addSubview().
  void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
  void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
  // Ends the editing of a first responder inside the view (without asking), then detaches it.
  virtual void removeFromSuperview();
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  void sendSubviewToBack(const std::shared_ptr<View>& view);
  // Depth first, the view itself first.
  std::shared_ptr<View> viewWithTag(std::int64_t tag);
  std::shared_ptr<View> viewNamed(std::string_view name);
  std::vector<std::shared_ptr<View>> findViews(const std::function<bool(const View&)>& matches);
  template <class T>
  std::vector<std::shared_ptr<T>> findViews();
  // True for the view itself and for every view inside it.
  bool isDescendantOfView(const View* view) const;
  // The nearest view, itself included, that is a window; null outside any window.
  std::shared_ptr<View> window() const;
  virtual bool isWindow() const { return false; }

  // ---- Layout
  AutoresizingMask autoresizingMask() const { return autoresizing_mask_; }
  void setAutoresizingMask(AutoresizingMask mask) { autoresizing_mask_ = mask; }
  bool autoresizesSubviews() const { return autoresizes_subviews_; }
  void setAutoresizesSubviews(bool autoresizes) { autoresizes_subviews_ = autoresizes; }
  void setNeedsLayout();
  bool needsLayout() const { return needs_layout_; }
  // Runs layoutSubviews() of every view of the subtree that asked for a layout, parents first.
  void layoutIfNeeded();
  // The size the view would like within `size`; a plain view keeps its own size.
  virtual Size sizeThatFits(Size size) const;
  // Resizes the frame to sizeThatFits(current size), keeping the origin.
  void sizeToFit();

  // ---- First responder: one per window (per tree outside windows); see Responder.
  // Asks the view (a text view's delegate), then has the current first responder resign.
  bool becomeFirstResponder();
  bool resignFirstResponder();
  bool isFirstResponder() const;
  // Resigns the first responder when it is this view or inside it; `force` does not ask it.
  // True when no first responder is left inside the view.
  bool endEditing(bool force);

  // ---- Animations: the animations closure runs at once (the end state applies immediately);
  // the completion runs on the main run loop after delay + duration with finished = true.
  static void animate(TimeInterval duration, const std::function<void()>& animations,
                      Completion completion = {});
  static void animate(TimeInterval duration, TimeInterval delay, AnimationOptions options,
                      const std::function<void()>& animations, Completion completion);
  // A transition of the view's content (views added, removed or changed inside it), timed as
  // animate(); a null view makes no transition and runs nothing.
  static void transition(const std::shared_ptr<View>& view, TimeInterval duration,
                         AnimationOptions options, const std::function<void()>& animations,
                         Completion completion);
  // How long the latest animation was to last, and after what delay: the motion itself is not
  // modelled, so this is where a test reads how long a move takes.
  struct AnimationTiming {
    TimeInterval duration = 0;
    TimeInterval delay = 0;
    bool operator==(const AnimationTiming&) const = default;
  };
  static AnimationTiming lastAnimation();

 protected:
  explicit View(Rect frame = {});

  // Hooks, called after the change.
  virtual void didMoveToSuperview() {}
  virtual void didMoveToWindow() {}
  virtual void layoutSubviews() {}

  // Responder hooks: whether the view may become (or stop being) the first responder, asked once
  // per attempt; and the notices that it did.
  virtual bool shouldBecomeFirstResponder() { return false; }
  virtual bool shouldResignFirstResponder() { return true; }
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}

  // The origin of the bounds: the content offset of a scroll view.
  virtual Point boundsOrigin() const { return {}; }
  virtual void setBoundsOrigin(Point) {}

  // Lets the first enabled one-tap recogniser of this view or an ancestor recognise a tap.
  bool recognizeTap();

 private:
  void insertNextTo(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling,
                    std::size_t after);
  void moveSubview(const std::shared_ptr<View>& view, std::size_t index);
  void eraseSubview(const View* view);
  std::size_t indexOfSubview(const View* view) const;
  void notifyWindowChanged();
  void requestLayoutPass();
  void autoresizeSubviews(Size old_size);
  void resignWithoutAsking();
  // Where this view's coordinates start in the root's coordinates.
  Point offsetInRoot() const;

  Rect frame_;
  AffineTransform transform_;
  bool hidden_ = false;
  double alpha_ = 1.0;
  Color background_color_;
  std::optional<Color> tint_color_;
  bool opaque_ = false;
  ContentMode content_mode_ = ContentMode::ScaleToFill;
  Layer layer_;
  std::int64_t tag_ = 0;
  std::string name_;
  bool user_interaction_enabled_ = true;
  AutoresizingMask autoresizing_mask_ = AutoresizingMask::None;
  bool autoresizes_subviews_ = true;
  bool needs_layout_ = true;
  bool layout_pass_pending_ = false;
  std::weak_ptr<View> superview_;
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> gesture_recognizers_;
  AssociatedObjects associated_objects_;
};

template <class T>
std::vector<std::shared_ptr<T>> View::findViews() {
  std::vector<std::shared_ptr<T>> found;
  auto isT = [](const View& v) { return dynamic_cast<const T*>(&v) != nullptr; };
  for (const auto& view : findViews(isT)) {
    found.push_back(std::static_pointer_cast<T>(view));
  }
  return found;
}

}  // namespace platform::ui
