/*
 * Runs the password-reset form. viewDidLoad sets the texts, the Return chain and the SMS code
 * request. The confirm button checks the network and that the two passwords match. sendNewPassword
 * then posts the phone, new password, code and stored verify id behind a loading overlay. The
 * reply's success flag reaches showResult, and the success alert's button, recognised by its tag,
 * leads back.
 */
#include "account/ForgetPasswordVC.h"

#include <string>
#include <utility>

#include "account/FormFields.h"
#include "app/VLAppDelegate.h"
#include "app/net/FacadeReply.h"
#include "app/net/LoadingViewHost.h"
#include "app/net/SessionForm.h"
#include "app/net/VLNetworkManager.h"
#include "app/ui/FormAlert.h"
#include "app/ui/LanguageText.h"
#include "app/ui/Outlet.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"

using platform::Dictionary;
using platform::Value;
using platform::ui::TextField;

namespace {

// A field that is not there is left out of the form.
Value typedIn(const std::weak_ptr<TextField>& field) {
  const auto shown = field.lock();
  return shown ? Value(shown->text()) : Value();
}

}  // namespace

std::shared_ptr<ForgetPasswordVC> ForgetPasswordVC::create() {
  return std::shared_ptr<ForgetPasswordVC>(new ForgetPasswordVC());
}

void ForgetPasswordVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("txtPhoneNumber", txtPhoneNumber_);
  connections.outlet("txtCode", txtCode_);
  connections.outlet("txtPassword1", txtPassword1_);
  connections.outlet("txtPassword2", txtPassword2_);
  connections.outlet("btnIdentifyingCode", btnIdentifyingCode_);
  connections.outlet("lblCodeTime", lblCodeTime_);
  connections.outlet("btnSend", btnSend_);
  connections.action("getIdentifyingCode", &ForgetPasswordVC::getIdentifyingCode);
  connections.action("signBtnPressed:", &ForgetPasswordVC::signBtnPressed);
  connections.action("back", &ForgetPasswordVC::back);
}

void ForgetPasswordVC::viewDidLoad() {
  BaseVC::viewDidLoad();
  setTexts();
  // Return walks the form as the driver fills it: the number, the new password twice, the code.
  chain_ = FormFieldChain({{txtPhoneNumber_}, {txtPassword1_}, {txtPassword2_}, {txtCode_}});
  // The request reads the phone from txtPhoneNumber_ when a code is asked for and drives the code
  // button and countdown label; sendNewPassword later reads the verify id from the defaults key
  // this class names.
  sms_ =
      SmsCodeRequest::create({.button = btnIdentifyingCode_, .label = lblCodeTime_, .form = view()},
                             SmsCodeRequest::typedPhone(txtPhoneNumber_));
  sms_->showIdleState();
  if (const auto send = btnSend_.lock()) {
    send->setTitle(LanguageText::of("Sure"), platform::ui::ControlState::Normal);
  }
}

void ForgetPasswordVC::setTexts() {
  const std::string title = LanguageText::of("ForgetPassword");
  navigationItem().setTitle(title);
  setNavBarTitle(title);
  // Placeholders are paired with their fields, so a field missing from the scene is simply
  // skipped.
  const std::pair<const std::weak_ptr<TextField>*, std::string_view> placeholders[] = {
      {&txtPhoneNumber_, "PhoneNumber"},
      {&txtCode_, "SMS CAPTCHA"},
      {&txtPassword1_, "NewPassword"},
      {&txtPassword2_, "ConfirmNewPassword"}};
  for (const auto& [field, key] : placeholders) {
    if (const auto shown = field->lock()) {
      FormFields::setLightPlaceholder(*shown, LanguageText::of(key));
    }
  }
}

void ForgetPasswordVC::getIdentifyingCode() {
  // Before viewDidLoad sms_ is null, and the tap does nothing.
  if (sms_) sms_->getIdentifyingCode();
}

void ForgetPasswordVC::signBtnPressed() {
  if (!VLNetworkManager::conected()) {
    FormAlert::show(kNetworkTitle, kNetworkMessage);
    return;
  }
  // Two empty fields count as a match, so an empty new password still goes to the server.
  if (Outlet::text(txtPassword1_) != Outlet::text(txtPassword2_)) {
    FormAlert::show(kMismatchTitle, kMismatchMessage);
    // The focus goes back to the first password so the driver can type both again.
    if (const auto first = txtPassword1_.lock()) first->becomeFirstResponder();
    return;
  }
  sendNewPassword();
}

void ForgetPasswordVC::sendNewPassword() {
  const auto delegate = VLAppDelegate::sharedAppDelegate();
  // The overlay shows before the form is built; only the request's completion hides it.
  if (delegate) delegate->showLoadingWithTitle(platform::Bundle::localizedString(kLoadingTitle));
  Dictionary form;
  form.set("phone", typedIn(txtPhoneNumber_));
  form.set("password", typedIn(txtPassword1_));
  form.set("verify_code", typedIn(txtCode_));
  // The verify id is read from the defaults when the form is sent, so the typed code must belong
  // to the request that stored it last.
  form.set("verify_id",
           platform::UserDefaults::standard().objectForKey(SmsCodeRequest::kVerifyIdKey));
  // The overlay goes whatever became of the request or of the screen; without a reply nothing
  // more happens.
  SessionForm(std::move(form))
      .send(
          kPath,
          FacadeReply::direct<bool>([](const Value& reply) { return reply["success"].boolValue(); },
                                    platform::bindWeak(*this, &ForgetPasswordVC::showResult)),
          &LoadingViewHost::hideApplicationLoadingView);
}

void ForgetPasswordVC::showResult(bool changed) {
  if (!changed) {
    FormAlert::show("", kNotChanged);
    return;
  }
  // Only the success alert gets this screen as delegate and the tag, so clickedButtonAtIndex
  // ignores the failure alert.
  auto alert = FormAlert::show("", kChanged, FormAlert::kOK, platform::weakFrom(*this));
  alert->setTag(kChangedTag);
}

// This chain has no scroll view, so Return only moves the focus or ends the editing.
bool ForgetPasswordVC::textFieldShouldReturn(TextField& field) {
  return chain_.shouldReturn(field);
}

void ForgetPasswordVC::clickedButtonAtIndex(platform::ui::AlertView& alert, int buttonIndex) {
  // Only button 0 of the tagged alert leads back; any other alert or button is ignored.
  if (alert.tag() == kChangedTag && buttonIndex == 0) back();
}

void ForgetPasswordVC::back() {
  // Pushed by the login screen; a screen presented instead would be dismissed.
  if (const auto navigation = navigationController()) {
    navigation->popViewControllerAnimated(true);
  } else {
    dismissViewControllerAnimated(true);
  }
}
