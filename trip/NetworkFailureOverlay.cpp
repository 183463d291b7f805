/*
 * Shows kText on the key window's root view; it disappears after kSeconds.
 */
#include "trip/NetworkFailureOverlay.h"

#include "app/ui/KeyWindowRootView.h"
#include "platform/ui/ProgressHUD.h"

namespace NetworkFailureOverlay {

void show() {
  platform::ui::ProgressHUD::showText(keyWindowRootView(), kText, kSeconds);
}

}  // namespace NetworkFailureOverlay
