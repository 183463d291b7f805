/*
 * Decides which posted states the screen takes, and what each one shows, measured against
 * stateNow. changeTo only reads stateNow; the one flag it sets keeps the owner's cancellation
 * alert to a single showing.
 */
#include "trip/OrderProgressState.h"

bool OrderProgressState::accepts(std::int64_t state) const {
  // With stateNow 3, states 3 and 5 are taken and 2 is not, while -2 is taken. With stateNow -1,
  // -2 is taken and -1 is not.
  if (state > 0) return state >= state_now_;
  return state < 0 && state < state_now_;
}

OrderProgressState::Shows OrderProgressState::changeTo(std::int64_t state, bool ownerConfirmed) {
  if (!accepts(state)) return {};
  switch (state) {
    case OrderStatus::kLoading:
      return {.walkViews = false, .startButtons = true, .markers = Markers::Start};
    case OrderStatus::kUnderway:
      // Started, but nothing more to start until the owner confirms.
      if (!ownerConfirmed) return {.startDisabled = true};
      return {.walkViews = true,
              .startButtons = false,
              .finishButton = true,
              .markers = Markers::Destination};
    case OrderStatus::kOwnerCancelled:
      if (owner_cancel_shown_) return {};
      // The flag is set before returning, so a repeated cancellation shows nothing.
      owner_cancel_shown_ = true;
      return {.ownerCancelledAlert = true};
    default:
      return {};
  }
}

OrderProgressState::Onward OrderProgressState::onwardFrom(OrderStatus polled) {
  if (polled.isFinished()) return Onward::Rating;
  if (polled.isCancelledByDriver()) return Onward::Listening;
  return Onward::Stay;
}
