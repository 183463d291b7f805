// CRBoost::view, keyboard tasks: a closure a view runs when the keyboard is about to show, and
// one when it is about to hide, each given the keyboard's final frame in the view's coordinates.
//
//   CRBoost::view::setupTaskOnKeybardWillShow(form, platform::bindWeak(*this, &Screen::liftForm));
//   CRBoost::view::cleanupKeyboardWillShowObserver(form);     // or let the view go away
//
// The closures and their observations are kept on the view: they end with it, so a closure
// never runs for a view that is gone (bind its object weakly, as above, or it never goes). An
// empty closure observes nothing. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace CRBoost::view {

using KeyboardTask = std::function<void(platform::ui::Rect keyboardFrame)>;

// Ends the will-show task there was, then keeps the task and observes the keyboard's will-show
// notification with keyboardWillShow().
void setupTaskOnKeybardWillShow(const std::shared_ptr<platform::ui::View>& view, KeyboardTask task);
// Calls the view's will-show task with the notification's end frame, from window coordinates
// into the view's.
void keyboardWillShow(const std::shared_ptr<platform::ui::View>& view,
                      const platform::Notification& notification);
// The kept will-show task; empty when none.
KeyboardTask keyboardWillShowTask(const std::shared_ptr<platform::ui::View>& view);
// When a will-show task is kept: drops it and stops observing; otherwise nothing.
void cleanupKeyboardWillShowObserver(const std::shared_ptr<platform::ui::View>& view);

// The same for the will-hide notification, with its end frame.
void setupTaskOnKeybardWillHide(const std::shared_ptr<platform::ui::View>& view, KeyboardTask task);
void keyboardWillHide(const std::shared_ptr<platform::ui::View>& view,
                      const platform::Notification& notification);
KeyboardTask keyboardWillHideTask(const std::shared_ptr<platform::ui::View>& view);
void cleanupKeyboardWillHideObserver(const std::shared_ptr<platform::ui::View>& view);

}  // namespace CRBoost::view
