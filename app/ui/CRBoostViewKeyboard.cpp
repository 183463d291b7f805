/*
 * Keeps, for each view and each moment (will-show or will-hide), one KeyboardObservation in the
 * view's associated objects, keyed by the address of a private char. setup() first drops any
 * earlier observation, whose release ends its subscription. It then registers an observer that
 * holds the view only weakly and forwards to run(). run() looks the task up again at delivery
 * time, so notifications and the public keyboardWillShow/Hide calls share one path, and a task
 * replaced or cleaned up in between is the one that runs, or none.
 */
#include "app/ui/CRBoostViewKeyboard.h"

#include <string>
#include <utility>

#include "platform/ui/Keyboard.h"

namespace CRBoost::view {

using platform::ui::Keyboard;
using platform::ui::View;

namespace {

// A kept task and the observation that calls it; dropping it ends the observation.
struct KeyboardObservation {
  KeyboardTask task;
  platform::ObserverToken token;
};

// One of the two notifications a view can keep a task for.
struct KeyboardMoment {
  const char* notification;
  const char* key;  // the association's key: its address
};

// Two separate objects, so their addresses differ; only those addresses serve as keys.
const char kWillShowKey = 0;
const char kWillHideKey = 0;
constexpr KeyboardMoment kWillShow{Keyboard::kWillShowNotification, &kWillShowKey};
constexpr KeyboardMoment kWillHide{Keyboard::kWillHideNotification, &kWillHideKey};

// Null for a null view or when no observation is kept for the moment.
std::shared_ptr<KeyboardObservation> observation(const std::shared_ptr<View>& view,
                                                 const KeyboardMoment& moment) {
  return view ? view->associatedObjects().get<KeyboardObservation>(moment.key) : nullptr;
}

KeyboardTask task(const std::shared_ptr<View>& view, const KeyboardMoment& moment) {
  const auto kept = observation(view, moment);
  return kept ? kept->task : KeyboardTask();
}

void cleanup(const std::shared_ptr<View>& view, const KeyboardMoment& moment) {
  // Setting null drops the observation and its token with it.
  if (observation(view, moment)) view->associatedObjects().set(moment.key, nullptr);
}

void run(const std::shared_ptr<View>& view, const KeyboardMoment& moment,
         const platform::Notification& notification) {
  // A copy: the task may drop itself while it runs.
  const KeyboardTask kept = task(view, moment);
  // nullptr as the source converts the frame from window coordinates into the view's.
  if (kept) kept(view->convertRectFrom(Keyboard::frameEnd(notification.userInfo), nullptr));
}

void setup(const std::shared_ptr<View>& view, KeyboardTask newTask, const KeyboardMoment& moment) {
  if (!view) return;
  cleanup(view, moment);
  // An empty task leaves the view with no observation for this moment.
  if (!newTask) return;
  auto kept = std::make_shared<KeyboardObservation>();
  kept->task = std::move(newTask);
  kept->token = platform::NotificationCenter::defaultCenter().addObserver(
      moment.notification,
      [weak = std::weak_ptr<View>(view), &moment](const platform::Notification& notification) {
        if (const auto alive = weak.lock()) run(alive, moment, notification);
      });
  view->associatedObjects().set(moment.key, std::move(kept));
}

}  // namespace

void setupTaskOnKeybardWillShow(const std::shared_ptr<View>& view, KeyboardTask newTask) {
  setup(view, std::move(newTask), kWillShow);
}

void keyboardWillShow(const std::shared_ptr<View>& view,
                      const platform::Notification& notification) {
  if (view) run(view, kWillShow, notification);
}

KeyboardTask keyboardWillShowTask(const std::shared_ptr<View>& view) {
  return task(view, kWillShow);
}

void cleanupKeyboardWillShowObserver(const std::shared_ptr<View>& view) {
  cleanup(view, kWillShow);
}

void setupTaskOnKeybardWillHide(const std::shared_ptr<View>& view, KeyboardTask newTask) {
  setup(view, std::move(newTask), kWillHide);
}

void keyboardWillHide(const std::shared_ptr<View>& view,
                      const platform::Notification& notification) {
  if (view) run(view, kWillHide, notification);
}

KeyboardTask keyboardWillHideTask(const std::shared_ptr<View>& view) {
  return task(view, kWillHide);
}

void cleanupKeyboardWillHideObserver(const std::shared_ptr<View>& view) {
  cleanup(view, kWillHide);
}

}  // namespace CRBoost::view
