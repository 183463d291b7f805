// DutySwitch: the listening screen's on-duty switch: the start button, which also carries the
// switch's title, the stop button, which slides out from under it while on duty, and an image
// that spins while on duty. A tap asks the server for the driver's duty state
// ("walker/check-state"), stores it, flips it ("walker/toggle-state") when the server has it the
// other way, and turns the switch without waiting for the flip. Only the answer to the latest
// check acts.
//
//   auto duty = DutySwitch::create();
//   duty->wentOnDuty = platform::bindWeak(*screen, &ListeningOrderVC::resumeTimer);
//   duty->attach(startButton, stopButton, spinner);   // the stop button tucked under the start
//   duty->switchOn();                                  // check, flip if off, then spin
//
// The approval test stays with the screen, which asks before switchOn(). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/LatestRequest.h"
#include "app/net/OrderListeningAPI.h"
#include "app/net/ReplyError.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class DutySwitch final : public std::enable_shared_from_this<DutySwitch> {
 public:
  static constexpr const char* kOnDutyTitle = "听单中";
  static constexpr const char* kOffDutyTitle = "出车";
  static constexpr const char* kSpinningImage = "btn_mian_map_middle";
  static constexpr const char* kStillImage = "bg_noprogress";
  static constexpr const char* kSpinAnimationKey = "kSpinAnimationKey";
  static constexpr platform::TimeInterval kSlideSeconds = 1.0;
  static constexpr platform::TimeInterval kSpinSeconds = 2.0;
  static constexpr double kStopButtonHiddenAlpha = 0.7;

  static std::shared_ptr<DutySwitch> create();
  DutySwitch(const DutySwitch&) = delete;
  DutySwitch& operator=(const DutySwitch&) = delete;

  // Run as the switch turns on, before its look changes: the poll and the location report go on.
  std::function<void()> wentOnDuty;
  // Run as the switch turns off: the poll and the location report are parked.
  std::function<void()> wentOffDuty;

  // Keeps the stop button's frame as laid out (originFrame), then tucks it under the start
  // button and centres the start button's title.
  void attach(const std::shared_ptr<platform::ui::Button>& start,
              const std::shared_ptr<platform::ui::Button>& stop,
              const std::shared_ptr<platform::ui::ImageView>& spinner);

  // The switch shows the on-duty state.
  bool animating() const { return animating_; }
  const platform::ui::Rect& originFrame() const { return origin_frame_; }

  // The two buttons: the check, the flip when the server has the driver the other way, the turn.
  void switchOn();
  void switchOff();
  // Asks the server to flip the duty state.
  void switchONWorkState();
  // The on-duty and off-duty look; nothing when the switch shows that state already.
  void startRotate();
  void stopRotate();

 private:
  enum class Direction { On, Off };

  DutySwitch() = default;
  void checkState(Direction direction);
  // The answers to the check with `ticket`: only the latest check's answer acts.
  void stateChecked(LatestRequest::Ticket ticket, Direction direction, const DutyState& state);
  void stateUnknown(LatestRequest::Ticket ticket, const ReplyError& error);
  void toggleArrived(const DutyState& state);
  void toggleRefused(const ReplyError& error);
  void slideStopButton(const platform::ui::Rect& frame, double fromAlpha, double toAlpha,
                       std::function<void()> completion);
  // The stop button is back under the start button.
  void slidBack();
  void showOffDutyLook();

  std::weak_ptr<platform::ui::Button> start_;
  std::weak_ptr<platform::ui::Button> stop_;
  std::weak_ptr<platform::ui::ImageView> spinner_;
  bool animating_ = false;
  platform::ui::Rect origin_frame_;
  LatestRequest checks_;
};
