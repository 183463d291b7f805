/*
 * Runs the login form. viewDidLoad sets the titles, placeholders and labels and builds the Return
 * chain with scroll offsets. onClickLogin drops the keyboard, checks the network and that both
 * fields are filled, shows the overlay, and hands the phone, password and device type to LoginUtil
 * with this screen. The terms link pushes the protocol screen.
 */
#include "account/LoginVC.h"

#include <string>
#include <utility>

#include "account/FormFields.h"
#include "app/LoginUtil.h"
#include "app/VLAppDelegate.h"
#include "app/net/VLNetworkManager.h"
#include "app/ui/FormAlert.h"
#include "app/ui/LanguageText.h"
#include "app/ui/Outlet.h"
#include "app/ui/Utility.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/NavigationController.h"

using platform::Bundle::localizedString;
using platform::ui::ControlState;

std::shared_ptr<LoginVC> LoginVC::create() {
  return std::shared_ptr<LoginVC>(new LoginVC());
}

void LoginVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("txtPhone", txtPhone_);
  connections.outlet("txtPsw", txtPsw_);
  connections.outlet("lblUserProtocol1", lblUserProtocol1_);
  connections.outlet("lblUserProtocol2", lblUserProtocol2_);
  connections.outlet("btnLogin", btnLogin_);
  connections.outlet("btnForgetPassword", btnForgetPassword_);
  connections.outlet("btnRegister", btnRegister_);
  connections.outlet("scrLogin", scrLogin_);
  connections.action("onClickLogin:", &LoginVC::onClickLogin);
  connections.action("seeAgreemen", &LoginVC::seeAgreemen);
  connections.action("back", &LoginVC::back);
}

void LoginVC::viewDidLoad() {
  BaseVC::viewDidLoad();
  const std::string title = LanguageText::of("SignIn");
  navigationItem().setTitle(title);
  setNavBarTitle(title);
  setTexts();
  // While each field is edited, the login scroll view moves to that field's offset; Return in the
  // password field ends the editing and scrolls back to 0.
  chain_ = FormFieldChain({{txtPhone_, kPhoneOffset}, {txtPsw_, kPasswordOffset}}, scrLogin_);
}

void LoginVC::setTexts() {
  if (const auto phone = txtPhone_.lock()) {
    FormFields::setLightPlaceholder(*phone, LanguageText::of("PleaseEnterYourPhoneNumber"));
  }
  if (const auto password = txtPsw_.lock()) {
    FormFields::setLightPlaceholder(*password, LanguageText::of("PleaseEnterPassword"));
  }
  const std::pair<const std::weak_ptr<platform::ui::Button>*, std::string_view> buttons[] = {
      {&btnLogin_, "Login"},
      {&btnForgetPassword_, "ForgetPassword"},
      {&btnRegister_, "L_Register"}};
  for (const auto& [button, key] : buttons) {
    if (const auto shown = button->lock()) {
      shown->setTitle(LanguageText::of(key), ControlState::Normal);
    }
  }
  // The line that invites the driver to read the terms.
  const std::pair<const std::weak_ptr<platform::ui::Label>*, std::string_view> labels[] = {
      {&lblUserProtocol1_, "L_userProtocol1"}, {&lblUserProtocol2_, "L_userProtocol2"}};
  // Outlet::setText takes the weak outlet itself, while the buttons above are locked first.
  for (const auto& [label, key] : labels) {
    Outlet::setText(*label, LanguageText::of(key));
  }
}

void LoginVC::onClickLogin() {
  // Editing ends first, so the keyboard goes away even when a check below stops the login.
  view()->endEditing(true);
  if (!VLNetworkManager::conected()) {
    FormAlert::showNetworkBusy();
    return;
  }
  const auto phone = txtPhone_.lock();
  const auto password = txtPsw_.lock();
  // Without both fields there is nothing to send, and no alert is shown.
  if (!phone || !password) return;
  // The phone is checked first, so with both fields empty only the no-phone message shows.
  const std::string_view missing = phone->text().empty()      ? kNoPhone
                                   : password->text().empty() ? kNoPassword
                                                              : std::string_view();
  if (!missing.empty()) {
    // The message is localised here, so kNoPhone and kNoPassword are lookup keys rather than shown
    // text.
    FormAlert::show("", localizedString(missing), localizedString("OK"));
    return;
  }
  if (const auto delegate = VLAppDelegate::sharedAppDelegate()) {
    // Nothing in this method hides the overlay again.
    delegate->showLoadingWithTitle(localizedString(kLoadingTitle));
  }
  // Every login sends "ios" as the device type, and the phone and password go as typed, untrimmed.
  LoginUtil::loginWithParam(
      {{"phone", phone->text()}, {"password", password->text()}, {"device_type", "ios"}},
      shared_from_this());
}

void LoginVC::seeAgreemen() {
  const auto delegate = VLAppDelegate::sharedAppDelegate();
  // The terms screen goes on the application's main navigation controller, not this screen's own;
  // without that controller the tap does nothing.
  const auto navigation = delegate ? delegate->mainNavigationController() : nullptr;
  if (!navigation) return;
  navigation->pushViewController(Utility::controllerWithIdentifier("userProtocolVC"), true);
}

void LoginVC::back() {
  // This pops only inside a navigation controller; when the screen is presented modally, back does
  // nothing.
  if (const auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void LoginVC::textFieldDidBeginEditing(platform::ui::TextField& field) {
  chain_.didBeginEditing(field);
}

bool LoginVC::textFieldShouldReturn(platform::ui::TextField& field) {
  return chain_.shouldReturn(field);
}
