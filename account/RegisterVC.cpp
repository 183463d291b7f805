/*
 * Runs the registration form. viewDidLoad titles the fields, chains them through FormFieldChain
 * for Return and scrolling, and builds the SmsCodeRequest that drives the get-code button and its
 * countdown label. The confirm button raises the loading overlay, runs firstFailure, checks the
 * network, and only then passes registrationForm and this screen to LoginUtil. Every early exit
 * takes the overlay down again. The outlets are weak, so each field read or write goes through
 * Outlet or a lock and tolerates a view that is gone.
 */
#include "account/RegisterVC.h"

#include <string>

#include "app/LoginUtil.h"
#include "app/VLAppDelegate.h"
#include "app/net/VLNetworkManager.h"
#include "app/ui/FormAlert.h"
#include "app/ui/LanguageText.h"
#include "app/ui/Outlet.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Switch.h"

using platform::Dictionary;
using platform::ui::TextField;

namespace {

// The form's offsets while each field is edited, in the order Return walks the fields.
constexpr double kPhoneOffset = 50;
constexpr double kCodeOffset = 80;
constexpr double kPasswordOffset = 110;
constexpr double kRepeatOffset = 210;
constexpr double kInviteOffset = 240;

// A field whose view is gone is skipped silently.
void setPlaceholder(const std::weak_ptr<TextField>& field, std::string_view key) {
  if (const auto shown = field.lock()) shown->setPlaceholder(LanguageText::of(key));
}

// Every early exit of nextBtnPressed calls this, because the overlay is raised before the checks
// run.
void hideLoading() {
  if (const auto delegate = VLAppDelegate::sharedAppDelegate()) delegate->hideLoadingView();
}

}  // namespace

std::shared_ptr<RegisterVC> RegisterVC::create() {
  return std::shared_ptr<RegisterVC>(new RegisterVC());
}

void RegisterVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("txtPhoneNumber", txtPhoneNumber_);
  connections.outlet("txtCode", txtCode_);
  connections.outlet("txtPassword", txtPassword_);
  connections.outlet("re_txtPassword", re_txtPassword_);
  connections.outlet("inviteCode", inviteCode_);
  connections.outlet("btnIdentifyingCode", btnIdentifyingCode_);
  connections.outlet("lblCodeTime", lblCodeTime_);
  connections.outlet("btnSure", btnSure_);
  connections.outlet("scrollView", scrollView_);
  connections.action("getIdentifyingCode", &RegisterVC::getIdentifyingCode);
  connections.action("nextBtnPressed:", &RegisterVC::nextBtnPressed);
  connections.action("passWordShow:", &RegisterVC::passWordShow);
}

void RegisterVC::viewDidLoad() {
  BaseVC::viewDidLoad();
  setTexts();
  // Built from the outlets that declareConnections connected, so that must have run before
  // viewDidLoad.
  chain_ = FormFieldChain({{txtPhoneNumber_, kPhoneOffset},
                           {txtCode_, kCodeOffset},
                           {txtPassword_, kPasswordOffset},
                           {re_txtPassword_, kRepeatOffset},
                           {inviteCode_, kInviteOffset}},
                          scrollView_);
  // sms_ stays null until here, which is why getIdentifyingCode tests it before use.
  sms_ =
      SmsCodeRequest::create({.button = btnIdentifyingCode_, .label = lblCodeTime_, .form = view()},
                             SmsCodeRequest::typedPhone(txtPhoneNumber_));
  sms_->showIdleState();
}

void RegisterVC::setTexts() {
  const std::string title = LanguageText::of("UserRegister");
  navigationItem().setTitle(title);
  setNavBarTitle(title);
  setPlaceholder(txtPhoneNumber_, "EnterThePhoneNumberToRegister");
  setPlaceholder(txtPassword_, "EnterLoginPassword");
  setPlaceholder(txtCode_, "EnterCAPTCHA");
  if (const auto sure = btnSure_.lock()) {
    sure->setTitle(LanguageText::of("Sure"), platform::ui::ControlState::Normal);
  }
}

void RegisterVC::getIdentifyingCode() {
  if (sms_) sms_->getIdentifyingCode();
}

void RegisterVC::nextBtnPressed() {
  const auto delegate = VLAppDelegate::sharedAppDelegate();
  // The overlay goes up before the form is tested, so each failing branch below must hide it
  // before alerting.
  if (delegate) delegate->showLoadingWithTitle(platform::Bundle::localizedString(kLoadingTitle));
  // Example: phone filled, code empty and passwords differing gives only the code message, since
  // testing stops at the first failure.
  if (const std::optional<std::string_view> failure = firstFailure()) {
    hideLoading();
    FormAlert::show("", *failure, kAlertButton);
    return;
  }
  // The network is checked only once the form passes, so an empty form typed offline still gets
  // its field message.
  if (!VLNetworkManager::conected()) {
    hideLoading();
    FormAlert::showNetworkBusy();
    return;
  }
  // The keyboard closes before the hand-off. LoginUtil gets a shared pointer to this screen, so
  // the screen must already be owned by one, as create ensures.
  view()->endEditing(true);
  LoginUtil::registerOwnerWithParam(registrationForm(), shared_from_this());
}

std::optional<std::string_view> RegisterVC::firstFailure() const {
  // The required fields, in the order their messages are reported.
  const std::pair<const std::weak_ptr<TextField>*, std::string_view> required[] = {
      {&txtPhoneNumber_, kNoPhone},
      {&txtCode_, kNoCode},
      {&txtPassword_, kNoPassword},
      {&re_txtPassword_, kNoRepeat}};
  for (const auto& [field, message] : required) {
    if (Outlet::text(*field).empty()) return message;
  }
  // Compared only after both are known non-empty, so an empty repeat reports kNoRepeat rather than
  // kMismatch.
  if (Outlet::text(txtPassword_) != Outlet::text(re_txtPassword_)) return kMismatch;
  return std::nullopt;
}

Dictionary RegisterVC::registrationForm() const {
  Dictionary form;
  form.set("phone", Outlet::text(txtPhoneNumber_));
  form.set("password", Outlet::text(txtPassword_));
  // The verify id comes from the standard user defaults under SmsCodeRequest::kVerifyIdKey, not
  // from any field on this form.
  form.set("verify_id",
           platform::UserDefaults::standard().objectForKey(SmsCodeRequest::kVerifyIdKey));
  form.set("verify_code", Outlet::text(txtCode_));
  // The server takes these at registration; the profile fills them in later.
  for (const char* empty : {"portrait", "name", "recommend_by"}) form.set(empty, "");
  return form;
}

void RegisterVC::passWordShow(platform::ui::Control& sender) {
  // Any control other than a Switch is ignored.
  const auto* toggle = dynamic_cast<platform::ui::Switch*>(&sender);
  if (toggle == nullptr) return;
  for (const auto* field : {&txtPassword_, &re_txtPassword_}) {
    // Both password fields follow the switch together; a field whose view is gone is skipped.
    if (const auto shown = field->lock()) shown->setSecureTextEntry(!toggle->isOn());
  }
}

void RegisterVC::textFieldDidBeginEditing(TextField& field) {
  chain_.didBeginEditing(field);
}

// The chain decides both what Return does and the flag returned to the text field.
bool RegisterVC::textFieldShouldReturn(TextField& field) {
  return chain_.shouldReturn(field);
}

void RegisterVC::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  // The form scrolls by itself when a field takes the focus; that must not close the keyboard.
  if (scrollView.isDragging()) view()->endEditing(true);
}
