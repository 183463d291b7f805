/*
 * Tracks each order's grab from request to answer and passes its stages to whichever card shows
 * that order now. show() rebinds a card's listener to its current order. grab() marks the id
 * pending, tells Sent, and sends the request; each answer callback clears the pending mark and
 * tells the final stage. The pending set is the state that show(), isPending() and the answers
 * share.
 */
#include "dispatch/OrderGrabs.h"

#include <utility>

#include "app/net/OrderListeningAPI.h"
#include "platform/foundation/BindWeak.h"

using platform::Value;

namespace {

// Compares owners rather than stored pointers, so two weak pointers can be matched without locking
// them.
bool sameCard(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

std::shared_ptr<OrderGrabs> OrderGrabs::create() {
  return std::shared_ptr<OrderGrabs>(new OrderGrabs());
}

bool OrderGrabs::isPending(std::int64_t orderId) const {
  return pending_.contains(orderId);
}

void OrderGrabs::show(const std::shared_ptr<const void>& card, std::optional<std::int64_t> previous,
                      std::optional<std::int64_t> orderId, const Listener& listener) {
  const std::weak_ptr<const void> weak = card;
  // Drops this card's old entry and any entry whose card is gone, so a reused card no longer hears
  // about the order it showed before.
  std::erase_if(listening_, [&weak](const Listening& entry) {
    return entry.card.expired() || sameCard(entry.card, weak);
  });
  // Example: previous 41 and orderId 42 tell Idle; 42 and 42 on a refill tell nothing, so the
  // current look stays.
  if (orderId != previous) listener(Stage::Idle);
  if (!orderId) return;
  listening_.push_back({weak, *orderId, listener});
  // Told after Idle, so a reused card that now shows a pending order looks in flight.
  if (isPending(*orderId)) listener(Stage::Sent);
}

void OrderGrabs::grab(const Value& orderId, std::function<void()> lost) {
  const std::int64_t id = orderId.integerValue();
  pending_.insert(id);
  tell(id, Stage::Sent);
  // Every callback is bound weakly, so an answer that arrives after this object is gone does
  // nothing. On refusal, `lost` runs before Lost is told.
  OrderListeningAPI::respondOrderWithOrderID(
      orderId, platform::bindWeak(*this, &OrderGrabs::answered, id, Stage::Won),
      [lost = std::move(lost), answered = platform::bindWeak(*this, &OrderGrabs::answered, id,
                                                             Stage::Lost)](const ReplyError&) {
        if (lost) lost();
        answered();
      },
      platform::bindWeak(*this, &OrderGrabs::answered, id, Stage::Unanswered));
}

void OrderGrabs::answered(std::int64_t orderId, Stage stage) {
  // Erased before telling, so a listener that checks isPending sees the grab as finished.
  pending_.erase(orderId);
  tell(orderId, stage);
}

void OrderGrabs::tell(std::int64_t orderId, Stage stage) {
  // Copied first: a listener may make its card listen again.
  std::vector<Listener> listeners;
  for (const Listening& entry : listening_) {
    if (entry.orderId == orderId && !entry.card.expired()) listeners.push_back(entry.listener);
  }
  for (const Listener& listener : listeners) listener(stage);
}
