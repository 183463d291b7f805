// LoginVC: the login screen ("loginVC"), pushed from the welcome screen. It checks that the
// network is there and that the phone number and the password are typed, then hands them to
// LoginUtil behind the "LOGIN" overlay; LoginUtil logs the driver in and routes him on, or shows
// why not and goes back to the welcome screen. The line below the form opens the terms.
//
//   OrderStatusSwitchManager::jumpToLoginWithVC(screen);   // pushes this screen
//
// The scene leads from its register and forgot-password buttons to those screens. Main thread
// only.
#pragma once

#include <memory>
#include <string_view>

#include "account/FormFieldChain.h"
#include "app/BaseVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

class LoginVC final : public BaseVC,
                      public platform::ui::LayoutOwner,
                      public platform::ui::TextFieldDelegate {
 public:
  static constexpr std::string_view kNoPhone = "请输入电话号码";
  static constexpr std::string_view kNoPassword = "请输入密码";
  static constexpr std::string_view kLoadingTitle = "LOGIN";
  static constexpr double kPhoneOffset = 70;
  static constexpr double kPasswordOffset = 120;

  static std::shared_ptr<LoginVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;

  // The login button: network, phone number, password, then the login itself.
  void onClickLogin();
  // Pushes the terms onto the main navigation controller.
  void seeAgreemen();
  // The scene's back control: back to the screen below, as the bar's back button does.
  void back();

  void textFieldDidBeginEditing(platform::ui::TextField& field) override;
  bool textFieldShouldReturn(platform::ui::TextField& field) override;

 private:
  LoginVC() = default;

  void setTexts();

  std::weak_ptr<platform::ui::TextField> txtPhone_;
  std::weak_ptr<platform::ui::TextField> txtPsw_;
  std::weak_ptr<platform::ui::Label> lblUserProtocol1_;
  std::weak_ptr<platform::ui::Label> lblUserProtocol2_;
  std::weak_ptr<platform::ui::Button> btnLogin_;
  std::weak_ptr<platform::ui::Button> btnForgetPassword_;
  std::weak_ptr<platform::ui::Button> btnRegister_;
  std::weak_ptr<platform::ui::ScrollView> scrLogin_;
  FormFieldChain chain_;
};
