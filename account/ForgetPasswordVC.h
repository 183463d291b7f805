// ForgetPasswordVC: the password-reset screen, pushed by the login screen's forgot-password
// button. The driver types his phone number, asks for an SMS code and types a new password twice;
// the screen sends "walker/reset-password" behind the "正在修改中" overlay and says whether the
// password was changed. Closing the success alert takes him back to the login screen.
//
//   login->performSegueWithIdentifier("toForgetPassword");   // as the scene's button does
//
// Nothing but the network and the two passwords' match is tested before sending: the server
// judges the rest. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "account/FormFieldChain.h"
#include "app/BaseVC.h"
#include "app/ui/SmsCodeRequest.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TextField.h"

class ForgetPasswordVC final : public BaseVC,
                               public platform::ui::LayoutOwner,
                               public platform::ui::TextFieldDelegate,
                               public platform::ui::AlertViewDelegate {
 public:
  static constexpr std::string_view kPath = "walker/reset-password";
  static constexpr std::string_view kNetworkTitle = "Network Status";
  static constexpr std::string_view kNetworkMessage =
      "Sorry, network is not available. Please try again later.";
  static constexpr std::string_view kMismatchTitle = "两次密码输入不同";
  static constexpr std::string_view kMismatchMessage = "请重新输入密码";
  static constexpr std::string_view kLoadingTitle = "正在修改中";
  static constexpr std::string_view kChanged = "密码修改成功";
  static constexpr std::string_view kNotChanged = "密码修改不成功";
  // The tag of the success alert, whose button closes the screen.
  static constexpr int kChangedTag = 2001;

  static std::shared_ptr<ForgetPasswordVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;

  // The get-code button.
  void getIdentifyingCode();
  // The confirm button: the network, the match of the two passwords, then the request.
  void signBtnPressed();
  // The scene's back control, and the success alert's button: back to the login screen.
  void back();

  bool textFieldShouldReturn(platform::ui::TextField& field) override;
  void clickedButtonAtIndex(platform::ui::AlertView& alert, int buttonIndex) override;

  // The SMS code of this screen; null until the view has loaded.
  const std::shared_ptr<SmsCodeRequest>& smsCode() const { return sms_; }

 private:
  ForgetPasswordVC() = default;

  void setTexts();
  void sendNewPassword();
  // The reply's "success" was true: the password is changed.
  void showResult(bool changed);

  std::weak_ptr<platform::ui::TextField> txtPhoneNumber_;
  std::weak_ptr<platform::ui::TextField> txtCode_;
  std::weak_ptr<platform::ui::TextField> txtPassword1_;
  std::weak_ptr<platform::ui::TextField> txtPassword2_;
  std::weak_ptr<platform::ui::Button> btnIdentifyingCode_;
  std::weak_ptr<platform::ui::Label> lblCodeTime_;
  std::weak_ptr<platform::ui::Button> btnSend_;
  FormFieldChain chain_;
  std::shared_ptr<SmsCodeRequest> sms_;
};
