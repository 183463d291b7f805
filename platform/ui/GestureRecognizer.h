// GestureRecognizer: the base of the tap and pan recognisers. A view holds its recognisers
// strongly (View::addGestureRecognizer); a recogniser knows its view weakly. Nothing here reads
// touches: tests and the device drive a recogniser with simulate(), or tap a view (View::tap()).
//
//   auto pan = PanGestureRecognizer::create();
//   pan->addTarget(this, "panGestureAction:", bindWeak(*this, &Menu::panGestureAction));
//   view->addGestureRecognizer(pan);
//   pan->simulate(GestureState::Began, {10, 200});
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"
#include "platform/ui/TargetActions.h"

namespace platform::ui {

class View;
class GestureRecognizer;

// Ended is also the state of a recognised discrete gesture (a tap).
enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
  virtual bool shouldReceiveTouch(GestureRecognizer&) { return true; }
  virtual bool shouldRecognizeSimultaneouslyWith(GestureRecognizer&, GestureRecognizer&) {
    return false;
  }
  virtual bool shouldRequireFailureOf(GestureRecognizer&, GestureRecognizer&) { return false; }
  virtual bool shouldBeRequiredToFailBy(GestureRecognizer&, GestureRecognizer&) { return false; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  using Action = std::function<void(GestureRecognizer&)>;

  virtual ~GestureRecognizer() = default;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  std::shared_ptr<View> view() const { return view_.lock(); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  GestureState state() const { return state_; }
  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // Target-action as for controls: the same target and name added twice count once.
  void addTarget(const void* target, std::string action, Action closure);
  void removeTarget(const void* target, std::string_view action);

  // Where the gesture is (its last simulated location), in the given view's coordinates; a null
  // view means the root's.
  Point locationInView(const View* view) const;

  // Moves the gesture to `state` at `location` (in the recogniser's view) and calls the actions
  // for Began, Changed, Ended and Cancelled. The delegate is asked as the gesture starts (Began;
  // Ended for a discrete gesture): when it refuses, the state becomes Failed and nothing is
  // called. False when nothing was called (no view, disabled, refused, or a state without
  // actions).
  bool simulate(GestureState state, Point location = {});

 protected:
  GestureRecognizer() = default;
  // A discrete gesture is recognised in one step (Ended); a continuous one begins, changes, ends.
  virtual bool isDiscrete() const { return false; }

 private:
  friend class View;
  bool delegateAllowsStart();

  std::weak_ptr<View> view_;
  bool enabled_ = true;
  GestureState state_ = GestureState::Possible;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  Point location_;
  TargetActions<GestureRecognizer> actions_;
};

}  // namespace platform::ui
