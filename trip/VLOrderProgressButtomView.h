// VLOrderProgressButtomView: the bottom bar of the passenger-style in-progress screen. Its one
// button names the next step of the trip by the order's status: "我已到达" up to 3, "前往目的地"
// at 4 (with the wait clock, the time since the driver accepted the order), "已送达" at 5 (with the
// running distance, duration and fare, asked of "taxi/running-detail" at every redraw); later
// statuses keep the last title and hide the three.
//
//   auto bar = VLOrderProgressButtomView::orderProgressButtomView();   // from its nib
//   bar->setDelegate(screen);
//   bar->setPassengerEntity(entity);   // redraws; again at every refresh and position update
//
// The wait clock is the bar's own: it stops when the bar leaves its superview or goes away.
// A tap reaches the delegate at most once in 1.5 s. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/model/VLPassengerEntity.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AttributedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/View.h"
#include "trip/VLOrderProgressButtomViewDelegate.h"

class VLOrderProgressButtomView final : public platform::ui::View,
                                        public platform::ui::LayoutOwner {
 public:
  static constexpr const char* kNibName = "VLOrderProgressButtomView";
  static constexpr platform::TimeInterval kWaitClockInterval = 1.0;
  static constexpr platform::TimeInterval kTapGuardSeconds = 1.5;

  static std::shared_ptr<VLOrderProgressButtomView> create();
  // The bar of its nib; null when the nib gives none.
  static std::shared_ptr<VLOrderProgressButtomView> orderProgressButtomView();

  const std::shared_ptr<VLPassengerEntity>& passengerEntity() const { return passenger_entity_; }
  // Stores the view model and redraws the bar from it.
  void setPassengerEntity(std::shared_ptr<VLPassengerEntity> passengerEntity);
  std::shared_ptr<VLOrderProgressButtomViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VLOrderProgressButtomViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // Stops the wait clock, then leaves the superview.
  void removeFromSuperview() override;

  // The wait clock's tick: "正在等待 " and the minutes and seconds since the acceptance.
  void countdown();
  void btnDoneOnClick();

  // A text of three runs, the middle one orange: "行驶里程：" "12.3" "公里".
  static platform::ui::AttributedText spliceAttributedStringWithString(std::string first,
                                                                       std::string join,
                                                                       std::string end);

  void declareConnections(platform::ui::Connections& connections) override;

  // ---- Outlets (for the screen and tests)
  std::shared_ptr<platform::ui::Button> btnDone() const { return btnDone_.lock(); }
  std::shared_ptr<platform::ui::Label> lblWaitTime() const { return lblWaitTime_.lock(); }
  std::shared_ptr<platform::ui::View> overviewView() const { return overviewView_.lock(); }
  std::shared_ptr<platform::ui::Label> lblValuation() const { return lblValuation_.lock(); }
  std::shared_ptr<platform::ui::Label> lblDistance() const { return lblDistance_.lock(); }
  std::shared_ptr<platform::ui::Label> lblDuration() const { return lblDuration_.lock(); }
  // The running wait clock; null when none runs.
  platform::Timer* countdownTime() const { return countdownTime_.get(); }

 private:
  VLOrderProgressButtomView() = default;

  void restartWaitClock();
  void askRunningDetail();
  // Applies the figures of request `request` unless a later request's figures are shown already
  // or the bar has moved on to another order.
  void showRunningDetail(std::uint64_t request, const platform::Value& orderId,
                         const platform::Dictionary& data);

  std::shared_ptr<VLPassengerEntity> passenger_entity_;
  std::weak_ptr<VLOrderProgressButtomViewDelegate> delegate_;
  std::weak_ptr<platform::ui::Button> btnDone_;
  std::weak_ptr<platform::ui::Label> lblWaitTime_;
  std::weak_ptr<platform::ui::View> overviewView_;
  std::weak_ptr<platform::ui::Label> lblValuation_;
  std::weak_ptr<platform::ui::Label> lblDistance_;
  std::weak_ptr<platform::ui::Label> lblDuration_;
  platform::ScopedTimer countdownTime_;
  std::uint64_t last_detail_request_ = 0;
  std::uint64_t shown_detail_request_ = 0;
};
