/*
 * Styles the welcome screen's two buttons when the view loads. It hides the navigation bar while
 * the screen shows and restores it as the screen leaves. Each button's tap goes to the
 * order-status router, with this screen as the origin.
 */
#include "account/HomeVC.h"

#include <string>

#include "app/OrderStatusSwitchManager.h"
#include "app/ui/LanguageText.h"
#include "platform/ui/NavigationController.h"

using platform::ui::Color;

namespace {

// Both buttons share this radius; the login button is outlined in white, and the register button
// gets a shadow instead.
constexpr double kCornerRadius = 3.0;
constexpr double kLoginBorderWidth = 1.0;
constexpr double kRegisterShadowOpacity = 0.8;
// The register button's shadow falls 2 below it with no sideways shift.
constexpr platform::ui::Size kRegisterShadowOffset{0, 2};

}  // namespace

std::shared_ptr<HomeVC> HomeVC::create() {
  return std::shared_ptr<HomeVC>(new HomeVC());
}

void HomeVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("btnLogin", btnLogin_);
  connections.outlet("btnRegister", btnRegister_);
  connections.action("onClickSignIn:", &HomeVC::onClickSignIn);
  connections.action("onClickRegister:", &HomeVC::onClickRegister);
}

void HomeVC::viewDidLoad() {
  BaseVC::viewDidLoad();
  const std::string title = LanguageText::of("Home");
  setNavBarTitle(title);
  navigationItem().setTitle(title);
  if (const auto login = btnLogin_.lock()) {
    login->layer().borderWidth = kLoginBorderWidth;
    login->layer().borderColor = Color::white();
    login->layer().cornerRadius = kCornerRadius;
  }
  if (const auto registration = btnRegister_.lock()) {
    registration->layer().cornerRadius = kCornerRadius;
    registration->layer().shadowOpacity = kRegisterShadowOpacity;
    registration->layer().shadowOffset = kRegisterShadowOffset;
  }
}

void HomeVC::viewWillAppear(bool animated) {
  BaseVC::viewWillAppear(animated);
  if (const auto navigation = navigationController()) {
    // The bar is hidden here and shown again in viewWillDisappear, so a screen pushed on top gets
    // a visible bar; both changes are animated whatever the animated argument is.
    navigation->setNavigationBarHidden(true, true);
  }
}

void HomeVC::viewWillDisappear(bool animated) {
  BaseVC::viewWillDisappear(animated);
  if (const auto navigation = navigationController()) {
    navigation->setNavigationBarHidden(false, true);
  }
}

void HomeVC::onClickSignIn() {
  // shared_from_this needs the screen to be owned by a shared_ptr, which create ensures.
  OrderStatusSwitchManager::jumpToLoginWithVC(shared_from_this());
}

void HomeVC::onClickRegister() {
  OrderStatusSwitchManager::jumpToRegisterWithVC(shared_from_this());
}
