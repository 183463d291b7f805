/*
 * Withdraws part of the balance to the stored Alipay account. withdrawButton validates the form
 * through firstFailure and hands the amount in cents to send, which posts it with the verification
 * code. withdrawing_ blocks further taps until the request's last callback clears it. An accepted
 * withdrawal first tells onWithdrawn; then, if the screen still exists, it lowers str_money_ and
 * shows the new balance. A refusal shows the server's message.
 */
#include "wallet/WithdrawVC.h"

#include "app/net/MyWalletAPI.h"
#include "app/ui/DisplayText.h"
#include "app/ui/FormAlert.h"
#include "app/ui/Outlet.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/UserDefaults.h"
#include "wallet/Cents.h"

using platform::UserDefaults;

std::shared_ptr<WithdrawVC> WithdrawVC::create() {
  return std::shared_ptr<WithdrawVC>(new WithdrawVC());
}

void WithdrawVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("lblAccountAmount", lblAccountAmount_);
  connections.outlet("txtWithdrawalMoney", txtWithdrawalMoney_);
  connections.outlet("txtCode", txtCode_);
  connections.outlet("btnIdentifyingCode", btnIdentifyingCode_);
  connections.outlet("lblCodeTime", lblCodeTime_);
  connections.outlet("lblPhone", lblPhone_);
  connections.action("back", &WithdrawVC::back);
  connections.action("withdrawButton", &WithdrawVC::withdrawButton);
  connections.action("getIdentifyingCode", &WithdrawVC::getIdentifyingCode);
}

void WithdrawVC::viewDidLoad() {
  BaseVC::viewDidLoad();
  const auto self = platform::weakFrom(*this);
  // Both text fields get this screen as delegate, so the return key dismisses the keyboard through
  // textFieldShouldReturn.
  for (const auto& field : {txtWithdrawalMoney_, txtCode_}) {
    if (auto shown = field.lock()) shown->setDelegate(self);
  }
  Outlet::setText(lblPhone_, DisplayText::of(UserDefaults::standard().objectForKey("phoneNumber")));
  // The button and its label stay as the scene has them until a code is asked for.
  sms_ =
      SmsCodeRequest::create({.button = btnIdentifyingCode_, .label = lblCodeTime_, .form = view()},
                             SmsCodeRequest::storedPhone(lblPhone_));
}

void WithdrawVC::viewWillAppear(bool animated) {
  BaseVC::viewWillAppear(animated);
  showBalance();
}

bool WithdrawVC::textFieldShouldReturn(platform::ui::TextField& field) {
  field.resignFirstResponder();
  return true;
}

void WithdrawVC::back() {
  dismissViewControllerAnimated(true);
}

void WithdrawVC::withdrawButton() {
  // A tap while a request is under way does nothing.
  if (withdrawing_) return;
  const std::optional<std::int64_t> cents = Cents::ofAmount(Outlet::text(txtWithdrawalMoney_));
  const std::string failure = firstFailure(cents);
  if (!failure.empty()) {
    FormAlert::show("", failure, "知道了");
    return;
  }
  send(*cents);
}

// The checks run in this order and only the first failing one is reported: amount, balance, code,
// then the stored account.
std::string WithdrawVC::firstFailure(std::optional<std::int64_t> cents) const {
  // A third decimal is refused, not left to the server's rounding.
  if (!cents || *cents < kMinimumCents) return kAmountMessage;
  // Both sides are whole cents, so the comparison has no floating-point rounding.
  if (*cents > Cents::ofBalance(str_money_)) return kTooMuchMessage;
  if (Outlet::text(txtCode_).empty()) return kCodeMessage;
  const UserDefaults& defaults = UserDefaults::standard();
  if (defaults.objectForKey("alipay_account").isNil() ||
      defaults.objectForKey("account_name").isNil()) {
    return kNoAccountMessage;
  }
  return {};
}

void WithdrawVC::send(std::int64_t cents) {
  const UserDefaults& defaults = UserDefaults::standard();
  withdrawing_ = true;
  // trans_price carries the text as typed, not the cents value validated above.
  MyWalletAPI::withdraw(
      {{"alipay_account", defaults.objectForKey("alipay_account")},
       {"account_name", defaults.objectForKey("account_name")},
       {"trans_price", Outlet::text(txtWithdrawalMoney_)},
       {"verify_code", Outlet::text(txtCode_)}},
      // The wallet learns of the accepted amount even when this screen has closed.
      [cents, withdrawnElsewhere = onWithdrawn,
       accepted = platform::bindWeak(*this, &WithdrawVC::withdrawAccepted, cents)] {
        // onWithdrawn was copied when the request was sent, so a handler set later is not called
        // for this request.
        if (withdrawnElsewhere) withdrawnElsewhere(cents);
        accepted();
      },
      platform::bindWeak(*this, &WithdrawVC::withdrawRefused),
      [weak = platform::weakFrom(*this)] {
        // Only this callback clears withdrawing_; until it runs, withdrawButton ignores taps.
        if (auto self = weak.lock()) self->withdrawing_ = false;
      });
}

void WithdrawVC::withdrawAccepted(std::int64_t cents) {
  withdrawn(cents);
  FormAlert::show("已提交", "提现请求已发出，请耐心等待审核！", "取消");
}

void WithdrawVC::withdrawRefused(const WithdrawRefusal& refusal) {
  FormAlert::show("提现请求更改状态失败", DisplayText::of(refusal.error_message), "取消");
}

void WithdrawVC::withdrawn(std::int64_t cents) {
  // Cents::less takes the accepted amount off the balance text, which later withdrawals are
  // checked against.
  str_money_ = Cents::less(str_money_, cents);
  showBalance();
}

void WithdrawVC::showBalance() {
  Outlet::setText(lblAccountAmount_, str_money_ + "元");
}

void WithdrawVC::getIdentifyingCode() {
  // sms_ is made in viewDidLoad, so a tap before that does nothing.
  if (sms_ != nullptr) sms_->getIdentifyingCode();
}
