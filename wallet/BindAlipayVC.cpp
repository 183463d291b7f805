/*
 * Binds an Alipay account. viewDidLoad wires the text fields, shows the stored phone, sets up the
 * SMS code request and chooses the bound account or the form from user defaults. bindButton checks
 * the fields in order and sends them. On success it stores the account and name and runs
 * chooseView again, which now finds both and shows the bound account. A refusal only shows the
 * server's message.
 */
#include "wallet/BindAlipayVC.h"

#include "app/net/MyWalletAPI.h"
#include "app/ui/DisplayText.h"
#include "app/ui/FormAlert.h"
#include "app/ui/Outlet.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/UserDefaults.h"

using platform::UserDefaults;
using platform::Value;

std::shared_ptr<BindAlipayVC> BindAlipayVC::create() {
  return std::shared_ptr<BindAlipayVC>(new BindAlipayVC());
}

void BindAlipayVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("lblMain", lblMain_);
  connections.outlet("bindView", bindView_);
  connections.outlet("txtAccountName", txtAccountName_);
  connections.outlet("txtAccount", txtAccount_);
  connections.outlet("txtCode", txtCode_);
  connections.outlet("btnIdentifyingCode", btnIdentifyingCode_);
  connections.outlet("lblCodeTime", lblCodeTime_);
  connections.outlet("lblPhone", lblPhone_);
  connections.outlet("showAccountView", showAccountView_);
  connections.outlet("lblShowAccount", lblShowAccount_);
  connections.outlet("lblShowAccountName", lblShowAccountName_);
  connections.action("back", &BindAlipayVC::back);
  connections.action("eidtAliAccount", &BindAlipayVC::eidtAliAccount);
  connections.action("bindButton", &BindAlipayVC::bindButton);
  connections.action("getIdentifyingCode", &BindAlipayVC::getIdentifyingCode);
}

void BindAlipayVC::viewDidLoad() {
  BaseVC::viewDidLoad();
  const auto self = platform::weakFrom(*this);
  // Each connected field gets this page as delegate, so that Return hides its keyboard.
  for (const auto& field : {txtAccountName_, txtAccount_, txtCode_}) {
    if (auto shownField = field.lock()) shownField->setDelegate(self);
  }
  Outlet::setText(lblPhone_, DisplayText::of(UserDefaults::standard().objectForKey("phoneNumber")));
  // The button and its label stay as the scene has them until a code is asked for.
  sms_ =
      SmsCodeRequest::create({.button = btnIdentifyingCode_, .label = lblCodeTime_, .form = view()},
                             SmsCodeRequest::storedPhone(lblPhone_));
  chooseView();
}

bool BindAlipayVC::textFieldShouldReturn(platform::ui::TextField& field) {
  field.resignFirstResponder();
  return true;
}

void BindAlipayVC::chooseView() {
  const UserDefaults& defaults = UserDefaults::standard();
  const Value account = defaults.objectForKey("alipay_account");
  const Value name = defaults.objectForKey("account_name");
  // Both keys are needed: an account stored without a holder name still opens the form.
  if (account.isNil() || name.isNil()) return showForm(true);
  Outlet::setText(lblShowAccount_, DisplayText::of(account));
  Outlet::setText(lblShowAccountName_, DisplayText::of(name));
  showForm(false);
}

// Exactly one of the two views shows, and the title follows the same flag.
void BindAlipayVC::showForm(bool form) {
  if (auto bind = bindView_.lock()) bind->setHidden(!form);
  if (auto bound = showAccountView_.lock()) bound->setHidden(form);
  Outlet::setText(lblMain_, form ? kBindTitle : kAccountTitle);
}

void BindAlipayVC::back() {
  dismissViewControllerAnimated(true);
}

void BindAlipayVC::eidtAliAccount() {
  showForm(true);
}

std::string BindAlipayVC::firstFailure() const {
  // Checked as name, account, code; only the first empty one is reported.
  if (Outlet::text(txtAccountName_).empty()) return "请输入支付宝姓名!";
  if (Outlet::text(txtAccount_).empty()) return "请输入支付宝账号!";
  if (Outlet::text(txtCode_).empty()) return "请输入验证码!";
  return {};
}

void BindAlipayVC::bindButton() {
  const std::string failure = firstFailure();
  // An empty field gets one alert naming it, and nothing is sent.
  if (!failure.empty()) {
    FormAlert::show("", failure, "知道了");
    return;
  }
  // Read once before the call, so what is stored is what was sent, even if the fields change while
  // the answer is awaited.
  const std::string account = Outlet::text(txtAccount_);
  const std::string name = Outlet::text(txtAccountName_);
  MyWalletAPI::bindAlipay(
      {{"alipay_account", account},
       {"account_name", name},
       {"verify_code", Outlet::text(txtCode_)}},
      // The binding is the server's now: it is stored even when the page has closed.
      [account, name, chooseView = platform::bindWeak(*this, &BindAlipayVC::chooseView)] {
        storeBinding(account, name);
        chooseView();
      },
      platform::bindWeak(*this, &BindAlipayVC::bindRefused));
}

void BindAlipayVC::bindRefused(const ReplyError& error) {
  // Shows the error's text; the form keeps what was typed.
  FormAlert::show("绑定支付宝失败", error.text, "取消");
}

// Static because it uses nothing of the page, which lets the success handler run it after the page
// has gone.
void BindAlipayVC::storeBinding(const std::string& account, const std::string& name) {
  UserDefaults& defaults = UserDefaults::standard();
  defaults.setObject(account, "alipay_account");
  defaults.setObject(name, "account_name");
  defaults.synchronize();
}

void BindAlipayVC::getIdentifyingCode() {
  // Does nothing before viewDidLoad has made the request.
  if (sms_ != nullptr) sms_->getIdentifyingCode();
}
