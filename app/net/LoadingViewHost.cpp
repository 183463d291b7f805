/*
 * Casts the shared application's delegate to a host; a delegate of any other type leaves the
 * overlay showing.
 */
#include "app/net/LoadingViewHost.h"

#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"

void LoadingViewHost::hideApplicationLoadingView() {
  const auto host =
      std::dynamic_pointer_cast<LoadingViewHost>(platform::ui::Application::shared().delegate());
  if (host != nullptr) host->hideLoadingView();
}
