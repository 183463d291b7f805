/*
 * Static wrappers over the shared manager. The flag queries read through a pointer set by
 * startObserving(), so they return false before it is called. The frame queries reach the manager
 * directly and create it if needed.
 */
#include "app/ui/CRKeyboardUtility.h"

#include "app/ui/CRKeyboardManager.h"

namespace {

// Set by startObserving(); null before.
const CRKeyboardManager* kept = nullptr;

}  // namespace

bool CRKeyboardUtility::startObserving() {
  // Calling it again stores the same address.
  kept = &CRKeyboardManager::sharedManager();
  return true;
}

bool CRKeyboardUtility::isKeyboardVisible() {
  return kept && kept->keyboardIsVisible();
}

bool CRKeyboardUtility::willKeyboardBeVisible() {
  return kept && kept->keyboardWillBeVisible();
}

bool CRKeyboardUtility::willKeyboardBeHidden() {
  return kept && kept->keyboardWillBeHidden();
}

bool CRKeyboardUtility::isKeyboardHidden() {
  return kept && kept->keyboardIsHidden();
}

platform::ui::Rect CRKeyboardUtility::keyboardFrameBegin() {
  return CRKeyboardManager::sharedManager().keyboardFrameBegin();
}

platform::ui::Rect CRKeyboardUtility::keyboardFrameEnd() {
  return CRKeyboardManager::sharedManager().keyboardFrameEnd();
}
