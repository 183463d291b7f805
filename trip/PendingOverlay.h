// PendingOverlay: the spinner "请求中..." that a freight action shows on the window's root view
// while its answer is awaited. It never stays for good: a wait that gets no answer within a
// request's time-out ends by itself, and the action hears of it.
//
//   start_overlay_.show([this] { startUnanswered(); });   // a member: the time-out dies with it
//   start_overlay_.end(1.5, "点击失败");                  // answered: the text, then gone 1.5 s
//   later
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ProgressHUD.h"

class PendingOverlay final {
 public:
  static constexpr const char* kText = "请求中...";

  // Shows the spinner; `timedOut` runs when no end() came within a request's time-out.
  void show(std::function<void()> timedOut);
  // The wait is over: no time-out any more; the spinner shows `text`, when given, and hides
  // (animated) `delay` seconds later.
  void end(platform::TimeInterval delay = 0, std::optional<std::string> text = std::nullopt);
  // Takes a spinner still shown away at once, without animation.
  void drop();

 private:
  std::weak_ptr<platform::ui::ProgressHUD> hud_;
  platform::ScopedTimer timeout_;
};
