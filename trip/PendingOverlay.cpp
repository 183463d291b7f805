/*
 * Shows and ends a progress spinner on the key window's root view. It keeps only a weak handle to
 * the spinner and a scoped single-shot timer, which show arms and end resets.
 */
#include "trip/PendingOverlay.h"

#include <utility>

#include "app/net/AFNHelper.h"
#include "app/ui/KeyWindowRootView.h"
#include "platform/foundation/RunLoop.h"

using platform::ui::ProgressHUD;

void PendingOverlay::show(std::function<void()> timedOut) {
  auto hud = ProgressHUD::showHUDAddedTo(keyWindowRootView(), true);
  if (hud) hud->setLabelText(kText);
  // Held weakly, so end and drop do nothing once the spinner has gone by other means.
  hud_ = hud;
  // As long as a request may take.
  timeout_ = platform::Timer::singleShot(AFNHelper::requestTimeoutSeconds(),
                                         platform::RunLoopMode::Common, std::move(timedOut));
}

void PendingOverlay::end(platform::TimeInterval delay, std::optional<std::string> text) {
  // The timer is reset before the spinner is looked at, so a late time-out cannot fire after an
  // answer even when the spinner is already gone.
  timeout_.reset();
  const auto hud = hud_.lock();
  if (!hud) return;
  if (text) hud->setLabelText(std::move(*text));
  if (delay > 0) {
    hud->hide(true, delay);
  } else {
    hud->hide(true);
  }
}

void PendingOverlay::drop() {
  if (auto hud = hud_.lock()) hud->hide(false);
}
