/*
 * Target-action pairs are registered under one event, and simulate() sets the state, asking the
 * weakly held delegate when a gesture starts and firing the actions only for Began, Changed, Ended
 * and Cancelled. locationInView() converts the last simulated point through the view.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"

namespace platform::ui {

namespace {
constexpr unsigned kRecognized = 1;  // a recogniser has one event: its state changed
}  // namespace

void GestureRecognizer::addTarget(const void* target, std::string action, Action closure) {
  actions_.add(target, std::move(action), std::move(closure), kRecognized);
}

void GestureRecognizer::removeTarget(const void* target, std::string_view action) {
  actions_.remove(target, action, kRecognized);
}

Point GestureRecognizer::locationInView(const View* view) const {
  auto own = view_.lock();
  return own ? own->convertPoint(location_, view) : location_;
}

// Needs a recogniser owned by a shared_ptr, since shared_from_this() throws otherwise; the extra
// reference keeps it alive while actions run.
bool GestureRecognizer::simulate(GestureState state, Point location) {
  auto self = shared_from_this();  // an action may take the recogniser off its view
  if (!view_.lock() || !enabled_) return false;
  location_ = location;
  // A discrete gesture starts at Ended and a continuous one at Began, so only that state consults
  // the delegate.
  bool starting = isDiscrete() ? state == GestureState::Ended : state == GestureState::Began;
  if (starting && !delegateAllowsStart()) {
    state_ = GestureState::Failed;
    return false;
  }
  state_ = state;
  if (state == GestureState::Possible || state == GestureState::Failed) return false;
  actions_.send(*this, kRecognized);
  return true;
}

bool GestureRecognizer::delegateAllowsStart() {
  // No delegate, or one already destroyed, allows every start; a false shouldReceiveTouch skips
  // gestureRecognizerShouldBegin.
  auto delegate = delegate_.lock();
  return !delegate ||
         (delegate->shouldReceiveTouch(*this) && delegate->gestureRecognizerShouldBegin(*this));
}

}  // namespace platform::ui
