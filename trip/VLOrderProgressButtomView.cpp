/*
 * Draws the passenger-style bottom bar from the view model that setPassengerEntity stores. Each
 * call hides the wait label, overview and fare, then shows what the order's status needs: at
 * loading it starts a one-second wait clock that countdown draws, and at underway it asks the
 * server for the running figures, which showRunningDetail applies only if they are newer than
 * those shown and still belong to the current order. A tap briefly disables the button and hands
 * the view model to the weak delegate.
 */
#include "trip/VLOrderProgressButtomView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "app/model/OrderStatus.h"
#include "app/model/ServerTime.h"
#include "app/net/OrderProgressAPI.h"
#include "app/ui/CRBoostDate.h"
#include "app/ui/DisplayText.h"
#include "app/ui/LoadNib.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "trip/VLRunningDetailResult.h"

using platform::Value;
using platform::ui::AttributedText;
using platform::ui::Color;
using platform::ui::ControlState;

std::shared_ptr<VLOrderProgressButtomView> VLOrderProgressButtomView::create() {
  return std::shared_ptr<VLOrderProgressButtomView>(new VLOrderProgressButtomView());
}

// loadFramNib gives null when the nib holds no bar of this type.
std::shared_ptr<VLOrderProgressButtomView> VLOrderProgressButtomView::orderProgressButtomView() {
  return LoadNib::loadFramNib<VLOrderProgressButtomView>(kNibName);
}

void VLOrderProgressButtomView::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("btnDone", btnDone_);
  connections.outlet("lblWaitTime", lblWaitTime_);
  connections.outlet("overviewView", overviewView_);
  connections.outlet("lblValuation", lblValuation_);
  connections.outlet("lblDistance", lblDistance_);
  connections.outlet("lblDuration", lblDuration_);
  connections.action("btnDoneOnClick:", &VLOrderProgressButtomView::btnDoneOnClick);
}

void VLOrderProgressButtomView::setPassengerEntity(
    std::shared_ptr<VLPassengerEntity> passengerEntity) {
  passenger_entity_ = std::move(passengerEntity);
  // The two labels are turned into plain views so that the list has a single element type.
  for (const auto& statusView : {std::shared_ptr<View>(lblWaitTime()), overviewView(),
                                 std::shared_ptr<View>(lblValuation())}) {
    if (statusView) statusView->setHidden(true);
  }
  const std::int64_t status =
      OrderStatus::of(passenger_entity_ ? passenger_entity_->order.get() : nullptr).code();
  const auto button = btnDone();
  if (status <= OrderStatus::kStarted) {
    if (button) button->setTitle("我已到达", ControlState::Normal);
  } else if (status == OrderStatus::kLoading) {
    if (button) button->setTitle("前往目的地", ControlState::Normal);
    if (auto label = lblWaitTime()) label->setHidden(false);
    // Each redraw at this status starts a new timer in place of the one in countdownTime_.
    restartWaitClock();
  } else if (status == OrderStatus::kUnderway) {
    if (button) button->setTitle("已送达", ControlState::Normal);
    if (auto overview = overviewView()) overview->setHidden(false);
    if (auto label = lblValuation()) label->setHidden(false);
    // Every redraw at this status sends a fresh request, so a position update also refreshes the
    // figures.
    askRunningDetail();
  }
}

void VLOrderProgressButtomView::restartWaitClock() {
  // The tick captures `this`, and the timer lives in countdownTime_, a member of this bar.
  countdownTime_ = platform::Timer::repeating(kWaitClockInterval, platform::RunLoopMode::Common,
                                              [this] { countdown(); });
  // Firing once at the start puts the time on the label now rather than a second later.
  countdownTime_->fire();
}

void VLOrderProgressButtomView::removeFromSuperview() {
  // The timer goes first, so no tick draws on a bar that has left its superview.
  countdownTime_.reset();
  View::removeFromSuperview();
}

void VLOrderProgressButtomView::countdown() {
  const auto label = lblWaitTime();
  // A missing label, entity or order leaves the label's last text in place.
  if (!label || !passenger_entity_ || !passenger_entity_->order) return;
  const std::string accepted = DisplayText::of(passenger_entity_->order->walker_accepted_at);
  if (accepted.empty()) return;
  const std::optional<platform::Date> since =
      CRBoost::date::dateWithString(accepted, std::string(ServerTime::kPattern));
  if (!since) return;
  // An acceptance ahead of the device's clock counts as just now.
  const double elapsed = std::max(0.0, platform::RunLoop::main().now() - *since);
  const std::optional<std::string> clock =
      DisplayText::waitClock(static_cast<std::int64_t>(std::trunc(elapsed)));
  if (!clock) return;
  label->setAttributedText({{"正在等待 ", Color::black()}, {*clock, Color::orange()}});
}

void VLOrderProgressButtomView::askRunningDetail() {
  // This relies on the entity and its order being present, as in the underway branch that calls
  // it.
  const Value orderId = passenger_entity_->order->order_id();
  // The request number and the order id are bound into the reply so that showRunningDetail can
  // drop stale answers.
  const std::uint64_t request = ++last_detail_request_;
  OrderProgressAPI::runingDetailWithOrderId(
      orderId, passenger_entity_->coordinate,
      platform::bindWeak(*this, &VLOrderProgressButtomView::showRunningDetail, request, orderId),
      [](const ReplyError& /*error*/) {});
}

void VLOrderProgressButtomView::showRunningDetail(std::uint64_t request, const Value& orderId,
                                                  const platform::Dictionary& data) {
  // With requests 3 and 4 out, if 4 answers first, shown becomes 4 and the late reply to 3 is
  // dropped because 3 < 4.
  if (request < shown_detail_request_) return;
  // A reply for an order other than the one now shown is dropped.
  if (!passenger_entity_ || !passenger_entity_->order ||
      !(passenger_entity_->order->order_id() == orderId)) {
    return;
  }
  shown_detail_request_ = request;
  auto figures = std::make_shared<VLRunningDetailResult>();
  figures->initWithDict(data);
  if (auto label = lblDistance()) {
    label->setAttributedText(spliceAttributedStringWithString(
        "行驶里程：", DisplayText::oneDecimal(figures->distance), "公里"));
  }
  if (auto label = lblDuration()) {
    label->setAttributedText(spliceAttributedStringWithString(
        "行驶时长：", DisplayText::oneDecimal(figures->running_time), "分钟"));
  }
  if (auto label = lblValuation()) {
    label->setAttributedText(spliceAttributedStringWithString(
        "计价：", DisplayText::money(figures->distance_cost), "元"));
  }
}

void VLOrderProgressButtomView::btnDoneOnClick() {
  if (auto button = btnDone()) {
    button->setUserInteractionEnabled(false);
    // The re-enable holds only a weak pointer, so a button freed within the 1.5 s is not touched.
    platform::dispatch::after(kTapGuardSeconds,
                              [weak = std::weak_ptr<platform::ui::Button>(button)] {
                                if (auto again = weak.lock())
                                  again->setUserInteractionEnabled(true);
                              });
  }
  // With no delegate the tap is swallowed, though the button is still blocked.
  if (auto listener = delegate()) listener->progressButtomView(*this, passenger_entity_);
}

AttributedText VLOrderProgressButtomView::spliceAttributedStringWithString(std::string first,
                                                                           std::string join,
                                                                           std::string end) {
  // Only the middle run is colored; the first and last take the label's default color.
  return {{std::move(first)}, {std::move(join), Color::orange()}, {std::move(end)}};
}
