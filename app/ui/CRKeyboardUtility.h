// CRKeyboardUtility: class functions over the keyboard record. startObserving() keeps the shared
// CRKeyboardManager (making it, which starts its observation); until then the four flags read
// false. The frames are the shared manager's, made when needed.
//
//   CRKeyboardUtility::startObserving();
//   if (CRKeyboardUtility::isKeyboardVisible()) ...
//
// Main thread only.
#pragma once

#include "platform/ui/Geometry.h"

class CRKeyboardUtility final {
 public:
  CRKeyboardUtility() = delete;

  // Always true.
  static bool startObserving();

  static bool isKeyboardVisible();
  static bool willKeyboardBeVisible();
  static bool willKeyboardBeHidden();
  static bool isKeyboardHidden();

  static platform::ui::Rect keyboardFrameBegin();
  static platform::ui::Rect keyboardFrameEnd();
};
