/*
 * Builds web views through a factory, as the constructor is private.
 */
#include "platform/ui/WebView.h"

namespace platform::ui {

std::shared_ptr<WebView> WebView::create(Rect frame) {
  return std::shared_ptr<WebView>(new WebView(frame));
}

}  // namespace platform::ui
