// HomeVC: the welcome screen ("homeVC"), the root of the main flow whenever no driver is logged
// in. It leads to the login and registration screens, which the router pushes after clearing the
// stored session. The navigation bar stays hidden while it is on screen and comes back for the
// screens pushed from it.
//
//   OrderStatusSwitchManager::jumpToHomeWithVC(screen);   // log-out: this screen as the root
//
// Main thread only.
#pragma once

#include <memory>

#include "app/BaseVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutOwner.h"

class HomeVC final : public BaseVC, public platform::ui::LayoutOwner {
 public:
  static std::shared_ptr<HomeVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void onClickSignIn();
  void onClickRegister();

 private:
  HomeVC() = default;

  std::weak_ptr<platform::ui::Button> btnLogin_;
  std::weak_ptr<platform::ui::Button> btnRegister_;
};
