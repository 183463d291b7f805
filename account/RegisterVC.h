// RegisterVC: the registration screen ("registerVC"). A new driver types his phone number, asks
// for an SMS code, types the code and a password twice, and confirms; the form is tested field by
// field behind the "LOGIN" overlay and handed to LoginUtil, which registers him and logs him in.
//
//   OrderStatusSwitchManager::jumpToRegisterWithVC(screen);   // pushes this screen
//
// Only the first failing test is reported, with the overlay taken down. The form scrolls to the
// field being edited; only the driver's own drag of the form closes the keyboard. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "account/FormFieldChain.h"
#include "app/BaseVC.h"
#include "app/ui/SmsCodeRequest.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

class RegisterVC final : public BaseVC,
                         public platform::ui::LayoutOwner,
                         public platform::ui::TextFieldDelegate,
                         public virtual platform::ui::ScrollViewDelegate {
 public:
  static constexpr std::string_view kLoadingTitle = "LOGIN";
  static constexpr std::string_view kAlertButton = "确定";
  static constexpr std::string_view kNoPhone = "电话不能为空";
  static constexpr std::string_view kNoCode = "验证码不能为空";
  static constexpr std::string_view kNoPassword = "密码不能为空";
  static constexpr std::string_view kNoRepeat = "请再次输入密码";
  static constexpr std::string_view kMismatch = "两次密码输入不正确";

  static std::shared_ptr<RegisterVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;

  // The get-code button.
  void getIdentifyingCode();
  // The confirm button: the field tests, the network, then the registration.
  void nextBtnPressed();
  // The show-password switch: on shows both passwords, off hides them.
  void passWordShow(platform::ui::Control& sender);

  void textFieldDidBeginEditing(platform::ui::TextField& field) override;
  bool textFieldShouldReturn(platform::ui::TextField& field) override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

  // The SMS code of this screen; null until the view has loaded.
  const std::shared_ptr<SmsCodeRequest>& smsCode() const { return sms_; }

 private:
  RegisterVC() = default;

  void setTexts();
  // The message of the first field test that fails; none when the form may go.
  std::optional<std::string_view> firstFailure() const;
  platform::Dictionary registrationForm() const;

  std::weak_ptr<platform::ui::TextField> txtPhoneNumber_;
  std::weak_ptr<platform::ui::TextField> txtCode_;
  std::weak_ptr<platform::ui::TextField> txtPassword_;
  std::weak_ptr<platform::ui::TextField> re_txtPassword_;
  std::weak_ptr<platform::ui::TextField> inviteCode_;
  std::weak_ptr<platform::ui::Button> btnIdentifyingCode_;
  std::weak_ptr<platform::ui::Label> lblCodeTime_;
  std::weak_ptr<platform::ui::Button> btnSure_;
  std::weak_ptr<platform::ui::ScrollView> scrollView_;
  FormFieldChain chain_;
  std::shared_ptr<SmsCodeRequest> sms_;
};
