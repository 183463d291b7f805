// FormAlert: the one-button alerts the account and wallet forms answer a tap with: a field left
// empty, a network that cannot be reached, the server's verdict. The button only closes the
// alert unless a delegate is given.
//
//   FormAlert::show("", "电话不能为空", "确定");
//   FormAlert::showNetworkBusy();   // "网路状态" / "网络繁忙，请稍后再试." / "OK"
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/AlertView.h"

class FormAlert final {
 public:
  static constexpr std::string_view kNetworkTitle = "网路状态";
  static constexpr std::string_view kNetworkMessage = "网络繁忙，请稍后再试.";
  static constexpr std::string_view kOK = "OK";

  FormAlert() = delete;

  // Shows the alert with its one (cancel) button and returns it.
  static std::shared_ptr<platform::ui::AlertView> show(
      std::string_view title, std::string_view message, std::string_view button = kOK,
      std::weak_ptr<platform::ui::AlertViewDelegate> delegate = {});
  // The alert of a form that found no network before it sent anything.
  static void showNetworkBusy();
};
