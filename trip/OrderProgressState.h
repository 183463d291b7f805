// OrderProgressState: the freight in-progress screen's states, without its views: which states it
// takes, what each one shows (buttons, views, markers, the owner's cancellation) and where an
// order that the server reports ended takes the driver.
//
//   OrderProgressState state(order->status.integerValue());   // stateNow
//   const OrderProgressState::Shows shows = state.changeTo(posted, ownerConfirmed);
//   if (shows.markers == OrderProgressState::Markers::Destination) showEndMarker();
//
// A state is measured against stateNow, the order's status when the screen loaded and whenever
// it shows again: a positive state is taken from stateNow on, a negative one only below it, 0
// never. Taking a state leaves stateNow alone. A plain value; main thread only, as its screen.
#pragma once

#include <cstdint>
#include <optional>

#include "app/model/OrderStatus.h"

class OrderProgressState final {
 public:
  // The markers a state puts on the map, beside the driver's; the map centres on the start.
  enum class Markers { Unchanged, Start, Destination };

  // What a state shows. A part is shown (true), hidden (false) or left as it is (none).
  struct Shows {
    // startWalkView and nextStopView; shown, the next stop's address is brought up to date.
    std::optional<bool> walkViews = std::nullopt;
    // startWalkBtn and cancelOrderBtn.
    std::optional<bool> startButtons = std::nullopt;
    // walkFinishedBtn.
    std::optional<bool> finishButton = std::nullopt;
    // Started, but the owner has not confirmed: the start button turns grey and off.
    bool startDisabled = false;
    Markers markers = Markers::Unchanged;
    // The owner cancelled: the alert with the reason.
    bool ownerCancelledAlert = false;

    bool operator==(const Shows&) const = default;
  };

  // Where an order the poll reads takes the driver.
  enum class Onward {
    Stay,
    // Finished (6, 7, 9): on to the rating.
    Rating,
    // Cancelled by the driver (negative, not the owner's -3): back to listening.
    Listening,
  };

  explicit OrderProgressState(std::int64_t stateNow = 0) : state_now_(stateNow) {}

  std::int64_t stateNow() const { return state_now_; }
  void setStateNow(std::int64_t stateNow) { state_now_ = stateNow; }

  bool accepts(std::int64_t state) const;
  // What the screen shows for a state posted as "OrderStatusChange", given whether the owner has
  // confirmed the order; nothing for a state it does not take. The owner's cancellation shows
  // once: after that it shows nothing.
  Shows changeTo(std::int64_t state, bool ownerConfirmed);

  // Only the server's word moves the driver on, never a posted state: the screen asks this of
  // the state its own poll read.
  static Onward onwardFrom(OrderStatus polled);

 private:
  std::int64_t state_now_;
  bool owner_cancel_shown_ = false;
};
