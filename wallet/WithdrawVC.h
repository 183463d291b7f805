// WithdrawVC: the withdrawal of part of the balance to the bound Alipay account ("withdrawVC").
// The amount, the SMS code and a bound account are checked in that order before anything is
// sent; while a withdrawal is on its way the button does nothing. An accepted withdrawal takes
// its amount off the screen's balance, so that every later check is against what is left, and
// is told to `onWithdrawn` even when the screen has closed meanwhile.
//
//   withdrawal->setStrMoney(wallet->strMoney());   // a copy of the wallet's balance text
//   withdrawal->onWithdrawn = [](std::int64_t cents) { /* the wallet's balance drops */ };
//   wallet->presentViewController(withdrawal, true);
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/BaseVC.h"
#include "app/net/MyWalletAPI.h"
#include "app/ui/SmsCodeRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TextField.h"

class WithdrawVC final : public BaseVC,
                         public platform::ui::LayoutOwner,
                         public platform::ui::TextFieldDelegate {
 public:
  static constexpr const char* kAmountMessage = "请输入您要提现的金额!";
  static constexpr const char* kTooMuchMessage = "没有这么多金额可以提现!";
  static constexpr const char* kCodeMessage = "请输入验证码!";
  static constexpr const char* kNoAccountMessage = "不能提现，因为你没有绑定支付宝账号";
  static constexpr std::int64_t kMinimumCents = 1;

  static std::shared_ptr<WithdrawVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool textFieldShouldReturn(platform::ui::TextField& field) override;

  const std::string& strMoney() const { return str_money_; }
  void setStrMoney(std::string money) { str_money_ = std::move(money); }
  bool isWithdrawing() const { return withdrawing_; }

  // Called with the cents of each withdrawal the server accepted.
  std::function<void(std::int64_t cents)> onWithdrawn;

  void back();
  void withdrawButton();
  // Asks for the SMS code the form needs, to the driver's stored phone.
  void getIdentifyingCode();
  const std::shared_ptr<SmsCodeRequest>& smsCodeRequest() const { return sms_; }

 private:
  WithdrawVC() = default;

  // The message of the first check the form fails with the amount typed (in cents, none when
  // it is no amount); empty when it passes.
  std::string firstFailure(std::optional<std::int64_t> cents) const;
  void send(std::int64_t cents);
  // The server took the withdrawal of `cents`, or refused it with its explanation.
  void withdrawAccepted(std::int64_t cents);
  void withdrawRefused(const WithdrawRefusal& refusal);
  // The balance, and what it shows, less an accepted withdrawal.
  void withdrawn(std::int64_t cents);
  void showBalance();

  std::string str_money_;
  bool withdrawing_ = false;

  std::shared_ptr<SmsCodeRequest> sms_;
  std::weak_ptr<platform::ui::Label> lblAccountAmount_;
  std::weak_ptr<platform::ui::TextField> txtWithdrawalMoney_;
  std::weak_ptr<platform::ui::TextField> txtCode_;
  std::weak_ptr<platform::ui::Button> btnIdentifyingCode_;
  std::weak_ptr<platform::ui::Label> lblCodeTime_;
  std::weak_ptr<platform::ui::Label> lblPhone_;
};
