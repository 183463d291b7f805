/*
 * A process-wide singleton whose constructor subscribes to six keyboard notifications. Each
 * callback overwrites the four state flags from a fixed table, except frame-change notifications,
 * which leave them alone, and then copies the begin and end frames out of the notification.
 */
#include "app/ui/CRKeyboardManager.h"

#include "platform/ui/Keyboard.h"

using platform::ui::Keyboard;

CRKeyboardManager& CRKeyboardManager::sharedManager() {
  // Function-local static: built once, on the first call, with thread-safe initialisation, and
  // kept until exit, so the this captured by the observers stays valid.
  static CRKeyboardManager manager;
  return manager;
}

CRKeyboardManager::CRKeyboardManager() {
  //                                             visible  will be visible  hidden  will be hidden
  observe(Keyboard::kWillShowNotification, Flags{false, true, true, false});
  observe(Keyboard::kDidShowNotification, Flags{true, true, false, false});
  observe(Keyboard::kWillHideNotification, Flags{true, false, false, true});
  observe(Keyboard::kDidHideNotification, Flags{false, false, true, true});
  // No flags: a frame change only refreshes the two frames.
  observe(Keyboard::kWillChangeFrameNotification, std::nullopt);
  observe(Keyboard::kDidChangeFrameNotification, std::nullopt);
}

void CRKeyboardManager::observe(const char* name, std::optional<Flags> flags) {
  observers_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
      name, [this, flags](const platform::Notification& notification) {
        if (flags) flags_ = *flags;
        refresh(notification.userInfo);
      }));
}

void CRKeyboardManager::refresh(const platform::Dictionary& userInfo) {
  keyboardFrameBegin_ = Keyboard::frameBegin(userInfo);
  keyboardFrameEnd_ = Keyboard::frameEnd(userInfo);
}
