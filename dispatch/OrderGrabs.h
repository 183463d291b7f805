// OrderGrabs: the grabs of one order table: it sends "walker/respond-order" for an order, keeps
// the orders whose grab is still waiting for its answer, and tells the card that shows an order
// how its grab goes. The table reuses its cards on every reload, so the card that shows an order
// when the answer comes may not be the card that was tapped; each card says which order it shows
// now (show) and hears only about that one.
//
//   auto grabs = OrderGrabs::create();
//   grabs->show(card, 41, 42, onStage);   // was 41, now 42: Idle, then Sent if 42's is on its way
//   grabs->grab(Value(42));       // Sent now; Won or Lost when the server answers, Unanswered
//   grabs->isPending(42);         // when the request ends without a reply; true until then
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/foundation/Value.h"

class OrderGrabs final : public std::enable_shared_from_this<OrderGrabs> {
 public:
  enum class Stage {
    // The card has just been given another order: nothing of the previous order's grab, nor of
    // its clock, may stay on it.
    Idle,
    Sent,
    Won,
    Lost,
    Unanswered,
  };
  using Listener = std::function<void(Stage stage)>;

  // Whether a card at this stage takes a tap on its grab button: not while the grab is in flight
  // or won.
  static constexpr bool takesGrabs(Stage stage) {
    return stage == Stage::Idle || stage == Stage::Lost || stage == Stage::Unanswered;
  }

  static std::shared_ptr<OrderGrabs> create();
  OrderGrabs(const OrderGrabs&) = delete;
  OrderGrabs& operator=(const OrderGrabs&) = delete;

  // A grab of the order was sent and has not been answered yet.
  bool isPending(std::int64_t orderId) const;
  // `card`, which showed `previous`, shows `orderId` from now on (none: no order). A card given
  // another order first hears Idle; then, while a grab of its order is on its way, Sent. From now
  // on it hears how that order's grabs go, and no longer about the order it showed before. Held
  // weakly.
  void show(const std::shared_ptr<const void>& card, std::optional<std::int64_t> previous,
            std::optional<std::int64_t> orderId, const Listener& listener);
  // Sends the grab of the order: the card that shows it hears Sent at once, then Won or Lost
  // with the answer, or Unanswered when the request ends without one; `lost` runs once when the
  // server refuses.
  void grab(const platform::Value& orderId, std::function<void()> lost = {});

 private:
  struct Listening {
    std::weak_ptr<const void> card;
    std::int64_t orderId = 0;
    Listener listener;
  };

  OrderGrabs() = default;
  void answered(std::int64_t orderId, Stage stage);
  void tell(std::int64_t orderId, Stage stage);

  std::set<std::int64_t> pending_;
  std::vector<Listening> listening_;
};
