// BindAlipayVC: binding an Alipay account ("bindAlipayVC"). With an account and its holder's
// name stored it opens on the bound account ("支付账户"); the edit button, and an unbound
// driver, get the form ("绑定支付宝"): holder name, account and SMS code, checked in that order.
//
//   wallet->presentViewController(Utility::controllerWithIdentifier("bindAlipayVC"), true);
//
// A successful binding stores the typed account and name, also when the page has closed before
// the answer, and shows the bound account. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/BaseVC.h"
#include "app/net/ReplyError.h"
#include "app/ui/SmsCodeRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TextField.h"

class BindAlipayVC final : public BaseVC,
                           public platform::ui::LayoutOwner,
                           public platform::ui::TextFieldDelegate {
 public:
  static constexpr const char* kBindTitle = "绑定支付宝";
  static constexpr const char* kAccountTitle = "支付账户";

  static std::shared_ptr<BindAlipayVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;
  bool textFieldShouldReturn(platform::ui::TextField& field) override;

  void back();
  // From the bound account to the form; the fields keep what they hold.
  void eidtAliAccount();
  void bindButton();
  // Asks for the SMS code the form needs, to the driver's stored phone.
  void getIdentifyingCode();
  const std::shared_ptr<SmsCodeRequest>& smsCodeRequest() const { return sms_; }

 private:
  BindAlipayVC() = default;

  // The bound account when one is stored with its holder's name, else the form.
  void chooseView();
  void showForm(bool form);
  // The message of the first empty field; empty when every field is filled.
  std::string firstFailure() const;
  // The account and holder name the server has bound, kept for the withdrawal.
  static void storeBinding(const std::string& account, const std::string& name);
  // The server refused the binding: its code says why.
  void bindRefused(const ReplyError& error);

  std::shared_ptr<SmsCodeRequest> sms_;
  std::weak_ptr<platform::ui::Label> lblMain_;
  std::weak_ptr<platform::ui::View> bindView_;
  std::weak_ptr<platform::ui::TextField> txtAccountName_;
  std::weak_ptr<platform::ui::TextField> txtAccount_;
  std::weak_ptr<platform::ui::TextField> txtCode_;
  std::weak_ptr<platform::ui::Button> btnIdentifyingCode_;
  std::weak_ptr<platform::ui::Label> lblCodeTime_;
  std::weak_ptr<platform::ui::Label> lblPhone_;
  std::weak_ptr<platform::ui::View> showAccountView_;
  std::weak_ptr<platform::ui::Label> lblShowAccount_;
  std::weak_ptr<platform::ui::Label> lblShowAccountName_;
};
