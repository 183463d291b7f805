// Keyboard: the notifications the platform's on-screen keyboard posts on the default notification
// centre as it comes and goes, each with the keyboard's frame before and after the change, in
// screen coordinates, as RectValue objects under the two frame keys.
//
//   Keyboard::post(Keyboard::kWillShowNotification, {0, 667, 375, 216}, {0, 451, 375, 216});
//   Rect end = Keyboard::frameEnd(notification);      // in an observer: {0, 451, 375, 216}
//
// Main thread only.
#pragma once

#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class Keyboard final {
 public:
  Keyboard() = delete;

  static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
  static constexpr const char* kDidShowNotification = "UIKeyboardDidShowNotification";
  static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
  static constexpr const char* kDidHideNotification = "UIKeyboardDidHideNotification";
  static constexpr const char* kWillChangeFrameNotification =
      "UIKeyboardWillChangeFrameNotification";
  static constexpr const char* kDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
  static constexpr const char* kFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
  static constexpr const char* kFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";

  // Posts the notification with the keyboard's frames, as the keyboard does.
  static void post(std::string name, Rect begin, Rect end);

  // The frames a notification's user info carries; the zero rectangle when one is missing.
  static Rect frameBegin(const Dictionary& userInfo);
  static Rect frameEnd(const Dictionary& userInfo);
};

}  // namespace platform::ui
