// SmsCodeRequest: the get-code button of a form that needs an SMS code (registration, password
// reset, Alipay binding, withdrawal). A tap asks "walker/message-verify" to text a code to the
// driver's phone and keeps the "verify_id" of a successful reply in user defaults, where the form
// picks it up when it submits. Resending is locked for 60 s while a label counts the seconds down
// in place of the button's title. Each screen owns one, so each has its own counter.
//
//   // viewDidLoad(), once the outlets are connected:
//   sms_ = SmsCodeRequest::create(
//       {.button = btnIdentifyingCode_, .label = lblCodeTime_, .form = view()},
//       SmsCodeRequest::typedPhone(txtPhoneNumber_));   // a wallet form: storedPhone(lblPhone_)
//   sms_->showIdleState();   // forms that start idle; the wallet forms keep the scene's state
//   void getIdentifyingCode() { sms_->getIdentifyingCode(); }   // the button's action
//
// A tap does nothing while the countdown runs; without a phone number it asks for one, without a
// network it says so, and neither starts the countdown. Once the request has gone the countdown
// runs its 60 s whatever the reply (none, refused or unreadable replies show nothing and keep the
// stored id). The views are held weakly and the countdown's timer dies with the object, so a
// closed screen is never called into; a screen opened again starts idle. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class SmsCodeRequest final {
 public:
  static constexpr std::string_view kPath = "walker/message-verify";
  static constexpr std::string_view kVerifyIdKey = "verify_id";
  static constexpr int kCountdownSeconds = 60;
  static constexpr platform::TimeInterval kTickSeconds = 1.0;
  static constexpr std::string_view kNoPhoneTitle = "提示";
  static constexpr std::string_view kNoPhoneMessage = "请输入手机号才能获取验证码！";

  // The screen's views the request works on.
  struct Views {
    std::weak_ptr<platform::ui::Button> button;  // its title gives way to the countdown
    std::weak_ptr<platform::ui::Label> label;    // shows the countdown
    std::weak_ptr<platform::ui::View> form;      // its editing ends when the request goes out
  };
  // Where a form takes the phone number from.
  struct PhoneSource {
    // The number the form shows; an empty one asks the driver for a number instead.
    std::function<std::string()> shown;
    // The "phone" sent; an absent value leaves the field out.
    std::function<platform::Value()> sent;
  };

  // The number typed in the field, tested and sent.
  static PhoneSource typedPhone(std::weak_ptr<platform::ui::TextField> field);
  // The logged-in driver's number: the label that shows it is tested, the stored "phoneNumber"
  // is sent.
  static PhoneSource storedPhone(std::weak_ptr<platform::ui::Label> label);

  static std::shared_ptr<SmsCodeRequest> create(Views views, PhoneSource phone);
  SmsCodeRequest(const SmsCodeRequest&) = delete;
  SmsCodeRequest& operator=(const SmsCodeRequest&) = delete;

  // Seconds left before another code may be asked for; 0 when idle.
  int counter() const { return counter_; }
  // Idle as a form starts: counter 0, the button titled "获取验证码" (in the user's language),
  // the label hidden.
  void showIdleState();
  // The button's action: the guards, then the countdown and the request.
  void getIdentifyingCode();

  // The id a reply grants: a dictionary whose "success" is true and whose "data" is a dictionary
  // with an integral "verify_id" (a number, or a text of decimal digits); none for anything else.
  static std::optional<std::int64_t> verifyIdOf(const platform::Value& reply);

 private:
  SmsCodeRequest(Views views, PhoneSource phone)
      : views_(std::move(views)), phone_(std::move(phone)) {}

  void startCountdown();
  // One second of the countdown: the label shows what is left; at 0 the button is back.
  void handleTimer();
  void scheduleTick();
  void getVerifyCode();

  Views views_;
  PhoneSource phone_;
  int counter_ = 0;
  platform::ScopedTimer tick_;
};
