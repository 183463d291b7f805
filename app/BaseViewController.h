// BaseViewController: the first screen when a login is stored. It is built in code, hides the
// navigation bar and, as soon as its view has loaded, logs the stored driver in again behind the
// application delegate's loading overlay; LoginUtil then routes him on. A login that ends without
// a reply while there is a network leaves nothing on this empty screen but the alert
// "登陆失败！", whose button tries again.
//
//   delegate->setNavigationControllerRootViewController(BaseViewController::create());
//
// Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "app/BaseVC.h"
#include "platform/ui/AlertView.h"

class BaseViewController final : public BaseVC, public platform::ui::AlertViewDelegate {
 public:
  static constexpr std::string_view kLoadingTitle = "加载数据中。。。。";
  static constexpr std::string_view kNoNetworkTitle =
      "网络没有连接呦，请关闭程序，连接网络后重新打开。。。。。。";

  static std::shared_ptr<BaseViewController> create();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Shows the loading overlay (its text tells whether there is a network) and logs in with the
  // stored "phoneNumber" and "password".
  void logInAuto();

  void clickedButtonAtIndex(platform::ui::AlertView& alert, int buttonIndex) override;

 private:
  BaseViewController() = default;
  void showUnanswered();
};
