/*
 * Drives the on-duty switch. A tap starts a state check with the server; the answer is stored
 * under "is_active", a flip request goes out when the server's state differs from the tapped
 * direction, and the look then turns on or off. The look has two steps: startRotate slides the
 * stop button out and starts the spin, while stopRotate slides it back under the start button and
 * leaves the still image to slidBack once that slide ends. animating_ is the state both look
 * methods share and guard on.
 */
#include "dispatch/DutySwitch.h"

#include <numbers>
#include <utility>

#include "app/ui/FormAlert.h"
#include "dispatch/ReplyValues.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextAlignment.h"

using platform::UserDefaults;
using platform::ui::ControlState;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// The "is_active" value meaning on duty; any other number counts as off duty in stateChecked.
constexpr std::int64_t kOnDuty = 1;
constexpr const char* kAlertTitle = "提示";
constexpr const char* kCancelTitle = "取消";
constexpr const char* kStateUnknownMessage = "基于网络传输问题，您的状态无法获取，请检查网络！";
constexpr const char* kToggleFailedTitle = "发车状态更改失败";

// The spin of the on-duty switch: a full turn every 2 s, without end.
platform::ui::LayerAnimation spin() {
  // The spin has no end of its own. With removedOnCompletion false and FillMode Forwards the layer
  // keeps its last frame until showOffDutyLook removes the animation by kSpinAnimationKey.
  return {.keyPath = "transform.rotation.z",
          .fromValue = 0,
          .toValue = 2 * std::numbers::pi,
          .duration = DutySwitch::kSpinSeconds,
          .repeatCount = platform::ui::kRepeatForever,
          .removedOnCompletion = false,
          .timingFunction = platform::ui::TimingFunction::EaseOut,
          .fillMode = platform::ui::FillMode::Forwards};
}

}  // namespace

std::shared_ptr<DutySwitch> DutySwitch::create() {
  // The constructor is private, so every switch lives in a shared_ptr, as enable_shared_from_this
  // requires.
  return std::shared_ptr<DutySwitch>(new DutySwitch());
}

void DutySwitch::attach(const std::shared_ptr<platform::ui::Button>& start,
                        const std::shared_ptr<platform::ui::Button>& stop,
                        const std::shared_ptr<platform::ui::ImageView>& spinner) {
  start_ = start;
  stop_ = stop;
  spinner_ = spinner;
  if (stop) {
    // Taken before the tuck, so origin_frame_ keeps the frame from the layout, which startRotate
    // slides out to. With no stop button it stays a default Rect.
    origin_frame_ = stop->frame();
    // The stop button waits under the start button until the driver goes on duty.
    if (start) stop->setFrame(start->frame());
  }
  if (start) start->titleLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
}

// ---- The server's state

void DutySwitch::switchOn() {
  checkState(Direction::On);
}

void DutySwitch::switchOff() {
  checkState(Direction::Off);
}

void DutySwitch::checkState(Direction direction) {
  // Each check takes a new ticket, so a later tap makes the answers to earlier checks stale.
  // stateUnknown needs no direction because it only alerts.
  const LatestRequest::Ticket ticket = checks_.next();
  OrderListeningAPI::checkIFActiveWithSuccessBlock(
      platform::bindWeak(*this, &DutySwitch::stateChecked, ticket, direction),
      platform::bindWeak(*this, &DutySwitch::stateUnknown, ticket));
}

void DutySwitch::stateChecked(LatestRequest::Ticket ticket, Direction direction,
                              const DutyState& state) {
  // A stale answer does nothing at all: nothing is stored, nothing is flipped and the look does
  // not change.
  if (!checks_.settle(ticket)) return;
  const std::int64_t isActive = state.is_active.integerValue();
  UserDefaults::standard().setInteger(isActive, "is_active");
  const bool on = direction == Direction::On;
  // Example: tapping on while the server says 1 gives true != true, so there is no flip; while it
  // says 0 the flip is requested. Tapping off flips on 1 and not on 0.
  if ((isActive == kOnDuty) != on) switchONWorkState();
  // Without waiting for the flip's answer.
  if (on) {
    startRotate();
  } else {
    stopRotate();
  }
}

void DutySwitch::stateUnknown(LatestRequest::Ticket ticket, const ReplyError& /*error*/) {
  // Only the latest check's failure alerts, and the look stays as it was.
  if (checks_.settle(ticket)) FormAlert::show(kAlertTitle, kStateUnknownMessage, kCancelTitle);
}

void DutySwitch::switchONWorkState() {
  OrderListeningAPI::changeOnworkStateWithSuccessBlock(
      platform::bindWeak(*this, &DutySwitch::toggleArrived),
      platform::bindWeak(*this, &DutySwitch::toggleRefused));
}

void DutySwitch::toggleArrived(const DutyState& state) {
  // Stored as the server sent it; a value that is no number keeps the one stored before.
  if (ReplyValues::isNumeric(state.is_active)) {
    UserDefaults::standard().setObject(state.is_active, "is_active");
  }
}

void DutySwitch::toggleRefused(const ReplyError& error) {
  FormAlert::show(kToggleFailedTitle, error.text, kCancelTitle);
}

// ---- The look

void DutySwitch::startRotate() {
  // The guard makes a repeated on-turn a no-op, so wentOnDuty runs once per change from off to on.
  if (animating_) return;
  if (wentOnDuty) wentOnDuty();
  animating_ = true;
  // Slides the stop button from under the start button out to origin_frame_, raising its alpha
  // from 0.7 to 1, with nothing to run at the end.
  slideStopButton(origin_frame_, kStopButtonHiddenAlpha, 1.0, {});
  if (const auto start = start_.lock()) start->setTitle(kOnDutyTitle, ControlState::Normal);
  if (const auto spinner = spinner_.lock()) {
    spinner->setImage(platform::ui::Image::named(kSpinningImage));
    spinner->layer().addAnimation(spin(), kSpinAnimationKey);
  }
}

void DutySwitch::stopRotate() {
  if (!animating_) return;
  if (wentOffDuty) wentOffDuty();
  animating_ = false;
  const auto start = start_.lock();
  // Slides back onto the start button's current frame, or onto origin_frame_ once the start button
  // is gone, fading to 0.7. The off-duty look waits for slidBack at the end of the slide.
  slideStopButton(start ? start->frame() : origin_frame_, 1.0, kStopButtonHiddenAlpha,
                  platform::bindWeak(*this, &DutySwitch::slidBack));
}

void DutySwitch::slideStopButton(const Rect& frame, double fromAlpha, double toAlpha,
                                 std::function<void()> completion) {
  const auto stop = stop_.lock();
  // The alpha is set before the animation so the fade starts from fromAlpha. The block holds the
  // shared_ptr, which keeps the button alive for as long as the block exists.
  if (stop) stop->setAlpha(fromAlpha);
  View::animate(
      kSlideSeconds,
      [stop, frame, toAlpha] {
        if (!stop) return;
        stop->setFrame(frame);
        stop->setAlpha(toAlpha);
      },
      [completion = std::move(completion)](bool) {
        if (completion) completion();
      });
}

void DutySwitch::slidBack() {
  // A tap on duty during the slide keeps the on-duty look.
  if (!animating_) showOffDutyLook();
}

void DutySwitch::showOffDutyLook() {
  if (const auto spinner = spinner_.lock()) {
    spinner->layer().removeAnimation(kSpinAnimationKey);
    spinner->setImage(platform::ui::Image::named(kStillImage));
    // An empty transform clears whatever rotation the spin left on the image.
    spinner->setTransform({});
  }
  if (const auto start = start_.lock()) start->setTitle(kOffDutyTitle, ControlState::Normal);
}
