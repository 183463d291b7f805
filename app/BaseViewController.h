// BaseViewController: the first screen when a login is stored. It is built in code, hides the
// navigation bar and, as soon as its view has loaded, logs the stored driver in again behind the
// application delegate's loading overlay; LoginUtil then routes him on.
//
//   delegate->setNavigationControllerRootViewController(BaseViewController::create());
//
// Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "app/BaseVC.h"

class BaseViewController final : public BaseVC {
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

 private:
  BaseViewController() = default;
};
