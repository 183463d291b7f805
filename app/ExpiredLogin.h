// ExpiredLogin: what the driver sees when the server says that his login has expired (a
// ReplyError that isLoginExpired()): the alert "登陆失效，请重新登陆", tagged 4003, whose button
// logs him out to the welcome screen. The order lookup of a launch push shows the same alert
// with a button that only closes it. A screen calls one of the two and handles only its own
// outcomes (stopping a poll, showing the alert once).
//
//   [](const ReplyError& error) {
//     if (error.isLoginExpired()) ExpiredLogin::showAlert();
//   }
//
// Class methods only; main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ui/AlertView.h"

class ExpiredLogin final {
 public:
  static constexpr std::string_view kMessage = "登陆失效，请重新登陆";
  static constexpr std::int64_t kAlertTag = 4003;

  ExpiredLogin() = delete;

  // The alert whose button leads back to the welcome screen, as a log-out does.
  static std::shared_ptr<platform::ui::AlertView> showAlert();
  // The alert whose button only closes it.
  static std::shared_ptr<platform::ui::AlertView> showNotice();
};
