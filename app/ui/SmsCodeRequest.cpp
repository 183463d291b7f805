/*
 * Drives the get-code button. getIdentifyingCode() checks the counter, the phone and the network,
 * then starts the countdown, sends the request and schedules the first tick. Each handleTimer()
 * tick lowers counter_ and schedules the next one until the counter reaches 0, when the button's
 * title comes back. The id in the reply passes through verifyIdOf() into user defaults, and the
 * number helpers accept only ids that fit an int64.
 */
#include "app/ui/SmsCodeRequest.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "app/net/FacadeReply.h"
#include "app/net/SessionForm.h"
#include "app/net/VLNetworkManager.h"
#include "app/ui/FormAlert.h"
#include "app/ui/LanguageText.h"
#include "app/ui/Outlet.h"
#include "platform/foundation/UserDefaults.h"

using platform::Dictionary;
using platform::UserDefaults;
using platform::Value;
using platform::ui::ControlState;

namespace {

// An integral double within the range of the id.
std::optional<std::int64_t> integral(double number) {
  // Doubles up to 9.2e18 convert to int64 without overflow; 9.3e18 is refused.
  constexpr double kLimit = 9.2e18;  // below 2^63, where every double is still exact
  if (!std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > kLimit) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(number);
}

// A text of decimal digits, with an optional minus sign, that fits the id.
std::optional<std::int64_t> decimal(std::string_view text) {
  std::int64_t parsed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, parsed);
  // "123" gives 123, while "", "12a", "+5" or a value past the int64 range give none, because
  // from_chars stops early or reports an error.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return parsed;
}

}  // namespace

SmsCodeRequest::PhoneSource SmsCodeRequest::typedPhone(
    std::weak_ptr<platform::ui::TextField> field) {
  // The same text serves as both the shown and the sent number, and the field is read again on
  // each call.
  auto typed = [field] { return Outlet::text(field); };
  return {typed, [typed] { return Value(typed()); }};
}

SmsCodeRequest::PhoneSource SmsCodeRequest::storedPhone(std::weak_ptr<platform::ui::Label> label) {
  // The stored number is read when the request goes out, not when the source is made.
  return {[label] { return Outlet::text(label); },
          [] { return UserDefaults::standard().objectForKey("phoneNumber"); }};
}

std::shared_ptr<SmsCodeRequest> SmsCodeRequest::create(Views views, PhoneSource phone) {
  return std::shared_ptr<SmsCodeRequest>(new SmsCodeRequest(std::move(views), std::move(phone)));
}

void SmsCodeRequest::showIdleState() {
  counter_ = 0;
  tick_.reset();
  if (const auto button = views_.button.lock()) {
    button->setTitle(LanguageText::of("GetCAPTCHA"), ControlState::Normal);
  }
  if (const auto label = views_.label.lock()) label->setHidden(true);
}

void SmsCodeRequest::getIdentifyingCode() {
  // A running countdown means a request already went out less than 60 s ago.
  if (counter_ > 0) return;
  if (phone_.shown().empty()) {
    FormAlert::show(kNoPhoneTitle, kNoPhoneMessage);
    return;
  }
  if (!VLNetworkManager::conected()) {
    FormAlert::showNetworkBusy();
    return;
  }
  // The countdown starts before the request, so a tap in the meantime returns at the first guard.
  startCountdown();
  getVerifyCode();
  scheduleTick();
}

void SmsCodeRequest::startCountdown() {
  if (const auto button = views_.button.lock()) button->setTitle("", ControlState::Normal);
  counter_ = kCountdownSeconds;
  if (const auto label = views_.label.lock()) {
    label->setHidden(false);
    label->setText(std::to_string(kCountdownSeconds) + LanguageText::of("Second"));
  }
}

void SmsCodeRequest::handleTimer() {
  // Starting from 60, the 60th tick brings counter_ to 0, shows "0" briefly, then hides the label
  // and restores the button.
  --counter_;
  const auto label = views_.label.lock();
  if (label) label->setText(std::to_string(counter_) + LanguageText::of("Second"));
  if (counter_ >= 1) {
    scheduleTick();
    return;
  }
  if (const auto button = views_.button.lock()) {
    button->setTitle(LanguageText::of("GetCAPTCHA"), ControlState::Normal);
  }
  if (label) label->setHidden(true);
}

void SmsCodeRequest::scheduleTick() {
  // Assigning tick_ replaces the previous timer, and capturing this relies on tick_ ending with
  // the object.
  tick_ = platform::Timer::singleShot(kTickSeconds, platform::RunLoopMode::Default,
                                      [this] { handleTimer(); });
}

void SmsCodeRequest::getVerifyCode() {
  if (const auto form = views_.form.lock()) form->endEditing(true);
  Dictionary request;
  request.set("phone", phone_.sent());
  request.set("token", UserDefaults::standard().objectForKey("kAccessTokenKey"));
  // The reply only updates user defaults, so it needs nothing of the screen. Its "verify_id" is
  // read straight off the reply, without the envelope.
  SessionForm(std::move(request))
      .send(kPath, FacadeReply::direct<std::optional<std::int64_t>>(
                       &SmsCodeRequest::verifyIdOf, [](const std::optional<std::int64_t>& id) {
                         if (!id) return;
                         UserDefaults& defaults = UserDefaults::standard();
                         defaults.setObject(Value(*id), kVerifyIdKey);
                         defaults.synchronize();
                       }));
}

std::optional<std::int64_t> SmsCodeRequest::verifyIdOf(const Value& reply) {
  if (!reply.isDictionary() || !reply["success"].boolValue()) return std::nullopt;
  const Value& id = reply["data"]["verify_id"];
  // An id of 42, 42.0 or "42" gives 42, while 42.5 or "4x" gives none.
  if (id.isInteger()) return id.integerValue();
  if (id.isDouble()) return integral(id.doubleValue());
  if (id.isText()) return decimal(id.text());
  return std::nullopt;
}
