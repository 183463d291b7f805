// UserProtocolVC: the terms screen ("userProtocolVC"): the application's own terms of use in a
// text view. The login screen pushes it on the main navigation controller; the navigation bar's
// back button returns to the login screen.
//
//   navigation->pushViewController(Utility::controllerWithIdentifier("userProtocolVC"), true);
//
// Main thread only.
#pragma once

#include <memory>

#include "app/BaseVC.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TextView.h"

class UserProtocolVC final : public BaseVC, public platform::ui::LayoutOwner {
 public:
  static std::shared_ptr<UserProtocolVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;

 private:
  UserProtocolVC() = default;

  std::weak_ptr<platform::ui::TextView> txvUserProtocol_;
};
