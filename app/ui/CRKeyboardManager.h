// CRKeyboardManager: the process's record of the on-screen keyboard: whether it is or is about to
// be visible or hidden, and its frames before and after its last change, in screen coordinates
// as the keyboard reports them.
//
//   const CRKeyboardManager& keyboard = CRKeyboardManager::sharedManager();
//   if (keyboard.keyboardWillBeVisible()) lift(keyboard.keyboardFrameEnd());
//
// Made on first use (once, whatever the thread), it observes the keyboard's six notifications for
// the life of the process. Its flags change on the main thread, where it is to be read.
#pragma once

#include <optional>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Geometry.h"

class CRKeyboardManager final {
 public:
  static CRKeyboardManager& sharedManager();

  CRKeyboardManager(const CRKeyboardManager&) = delete;
  CRKeyboardManager& operator=(const CRKeyboardManager&) = delete;

  bool keyboardIsVisible() const { return flags_.isVisible; }
  bool keyboardWillBeVisible() const { return flags_.willBeVisible; }
  bool keyboardIsHidden() const { return flags_.isHidden; }
  bool keyboardWillBeHidden() const { return flags_.willBeHidden; }
  platform::ui::Rect keyboardFrameBegin() const { return keyboardFrameBegin_; }
  platform::ui::Rect keyboardFrameEnd() const { return keyboardFrameEnd_; }

  // A flag for the manager's users; the manager itself never sets it.
  bool bVisible() const { return bVisible_; }
  void setBVisible(bool visible) { bVisible_ = visible; }

 private:
  // The four flags a notification leaves; frame changes leave them as they are.
  struct Flags {
    bool isVisible = false;
    bool willBeVisible = false;
    bool isHidden = false;
    bool willBeHidden = false;
  };

  CRKeyboardManager();
  // Observes the notification: it sets the flags (when it has any), then refresh().
  void observe(const char* name, std::optional<Flags> flags);
  // The frames from the notification's user info.
  void refresh(const platform::Dictionary& userInfo);

  Flags flags_;
  platform::ui::Rect keyboardFrameBegin_;
  platform::ui::Rect keyboardFrameEnd_;
  bool bVisible_ = false;
  std::vector<platform::ObserverToken> observers_;
};
