/*
 * Fills a listening-screen order card from a passenger entity and keeps it in step with table
 * reuse and grab replies. setPassengerEntity records the order id the card showed, refills the
 * labels, passes the old and new ids to the shared OrderGrabs so the grab look follows the order,
 * and restarts a one-second wait clock. A tap disables the button and asks for the order's detail.
 * The card grabs only when that detail names the tapped order and the order is posted. Callbacks
 * that touch the card are bound weakly and checked against shownId(), since the table may hand the
 * card another order meanwhile.
 */
#include "dispatch/VLListeningPassengerCell.h"

#include <algorithm>
#include <utility>

#include "app/model/Order.h"
#include "app/model/OrderStatus.h"
#include "app/net/OrderListeningAPI.h"
#include "app/ui/DisplayText.h"
#include "app/ui/KeyWindowRootView.h"
#include "app/ui/LoadNib.h"
#include "app/ui/Outlet.h"
#include "dispatch/OrderTime.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ProgressHUD.h"

using platform::Value;
using platform::ui::Connections;
using platform::ui::Rect;
using platform::ui::TableView;
using platform::ui::TableViewCellSelectionStyle;
using platform::ui::TableViewCellStyle;

std::shared_ptr<VLListeningPassengerCell> VLListeningPassengerCell::create() {
  return std::shared_ptr<VLListeningPassengerCell>(new VLListeningPassengerCell());
}

VLListeningPassengerCell::VLListeningPassengerCell()
    : TableViewCell(TableViewCellStyle::Default, {}) {}

std::shared_ptr<VLListeningPassengerCell> VLListeningPassengerCell::cellWithTableView(
    TableView& table) {
  // The cast is null both when no cell is free and when the free cell is another class, so either
  // case loads a new card from the nib.
  if (auto reused = std::dynamic_pointer_cast<VLListeningPassengerCell>(
          table.dequeueReusableCellWithIdentifier(kReuseIdentifier))) {
    return reused;
  }
  return LoadNib::loadFramNib<VLListeningPassengerCell>(kNibName);
}

void VLListeningPassengerCell::declareConnections(Connections& c) {
  c.outlet("lblStartAddress", lbl_start_address_);
  c.outlet("lblEndAddress", lbl_end_address_);
  c.outlet("lblTitle", lbl_title_);
  c.outlet("lblDistance", lbl_distance_);
  c.outlet("lblOtherFee", lbl_other_fee_);
  c.outlet("lblDistanceCost", lbl_distance_cost_);
  c.outlet("lblWaitTime", lbl_wait_time_);
  c.outlet("btnAction", btn_action_);
  c.outlet("lblGrabOrder", lbl_grab_order_);
  c.action("btnReceivingOnClick:", &VLListeningPassengerCell::btnReceivingOnClick);
}

void VLListeningPassengerCell::awakeFromNib() {
  layer().cornerRadius = kCornerRadius;
  if (const auto button = btn_action_.lock()) button->layer().cornerRadius = kButtonCornerRadius;
  setSelectionStyle(TableViewCellSelectionStyle::None);
  // The nib's label text is the baseline that Idle restores; grab_text_before_ starts equal to it,
  // so a Lost before any tap shows the nib text.
  if (const auto label = lbl_grab_order_.lock()) nib_grab_text_ = label->text();
  grab_text_before_ = nib_grab_text_;
}

void VLListeningPassengerCell::setFrame(const Rect& frame) {
  // With kMargin 5, a row of 0,0,375,190 becomes 5,5,365,185: margins left, right and top, none
  // below.
  TableViewCell::setFrame({frame.minX() + kMargin, frame.minY() + kMargin,
                           frame.width() - 2 * kMargin, frame.height() - kMargin});
}

void VLListeningPassengerCell::removeFromSuperview() {
  // Without this the repeating timer would go on ticking a card that is off screen.
  stopClock();
  TableViewCell::removeFromSuperview();
}

void VLListeningPassengerCell::setGrabs(std::shared_ptr<OrderGrabs> grabs) {
  // A null argument is ignored, so the card keeps the grabs it has.
  if (grabs) grabs_ = std::move(grabs);
}

std::optional<std::int64_t> VLListeningPassengerCell::shownId() const {
  if (!passenger_entity_ || !passenger_entity_->order) return std::nullopt;
  const Value id = passenger_entity_->order->order_id();
  if (id.isNil()) return std::nullopt;
  return id.integerValue();
}

// ---- Filling and the clock

void VLListeningPassengerCell::setPassengerEntity(std::shared_ptr<VLPassengerEntity> entity) {
  // Read before the entity is replaced, because followGrabsOf needs the id the card showed before.
  const std::optional<std::int64_t> previous = shownId();
  passenger_entity_ = std::move(entity);
  // fillTexts dereferences passenger_entity_ without a check.
  if (!passenger_entity_) passenger_entity_ = VLPassengerEntity::passengerWithOrder(nullptr);
  fillTexts();
  followGrabsOf(previous);
  startClock();
}

void VLListeningPassengerCell::fillTexts() {
  const VLPassengerEntity& entity = *passenger_entity_;
  Outlet::setText(lbl_start_address_, DisplayText::of(entity.startAddress));
  Outlet::setText(lbl_end_address_, DisplayText::of(entity.endAddress));
  Outlet::setText(lbl_title_, "距离" + DisplayText::oneDecimal(entity.userDistance) + "公里");
  Outlet::setText(lbl_distance_, DisplayText::oneDecimal(entity.distance));
  Outlet::setText(lbl_other_fee_, DisplayText::oneDecimal(entity.otherFee));
  Outlet::setText(lbl_distance_cost_, DisplayText::oneDecimal(entity.distanceCost));
  // Blanked here; the clock's first tick fills it.
  Outlet::setText(lbl_wait_time_, {});
}

void VLListeningPassengerCell::startClock() {
  stopClock();
  // Common modes: the clock goes on while the table is dragged.
  countdown_time_ =
      platform::Timer::repeating(1.0, platform::RunLoopMode::Common, [this] { countdown(); });
  // One tick at once, so the wait shows without a one-second gap.
  countdown_time_->fire();
}

void VLListeningPassengerCell::stopClock() {
  countdown_time_.reset();
}

void VLListeningPassengerCell::countdown() {
  // With no creation time there is nothing to count.
  if (!passenger_entity_ || !passenger_entity_->createdAt) {
    Outlet::setText(lbl_wait_time_, {});
    stopClock();
    return;
  }
  // Clamped so that a creation time ahead of the device clock shows zero rather than a negative
  // wait.
  const std::int64_t waited =
      std::max<std::int64_t>(OrderTime::secondsSince(*passenger_entity_->createdAt), 0);
  const std::optional<std::string> clock = DisplayText::waitClock(waited);
  // When waitClock gives no text, the clock stops and the last text stays.
  if (!clock) {
    stopClock();
    return;
  }
  Outlet::setText(lbl_wait_time_, *clock);
}

// ---- Grabbing

void VLListeningPassengerCell::followGrabsOf(std::optional<std::int64_t> previous) {
  const std::optional<std::int64_t> id = shownId();
  // The id is captured now, so this callback acts only while the card still shows that order.
  grabs_->show(shared_from_this(), previous, id,
               platform::bindWeak(*this, &VLListeningPassengerCell::grabStageChanged, id));
}

void VLListeningPassengerCell::btnReceivingOnClick() {
  const std::optional<std::int64_t> id = shownId();
  if (!id) return;
  // Kept so that a Lost or Unanswered stage can put this text back.
  if (const auto label = lbl_grab_order_.lock()) grab_text_before_ = label->text();
  // Stays disabled until the detail arrives or the request fails, which blocks repeated taps.
  setGrabbable(false);
  const std::int64_t orderId = *id;
  const auto reopen = platform::bindWeak(*this, &VLListeningPassengerCell::reopenGrab, orderId);
  // The error callback and the last callback both reopen the button for orderId.
  OrderListeningAPI::orderDetailWithOrderID(
      passenger_entity_->order->order_id(),
      platform::bindWeak(*this, &VLListeningPassengerCell::detailArrived, orderId),
      [reopen](const ReplyError&) { reopen(); }, reopen);
}

void VLListeningPassengerCell::reopenGrab(std::int64_t orderId) {
  if (shows(orderId)) setGrabbable(true);
}

void VLListeningPassengerCell::detailArrived(std::int64_t orderId,
                                             const std::shared_ptr<Order>& picked) {
  // The button reopens whenever the order is still shown, even when the reply turns out to be
  // unusable.
  const bool stillShown = shows(orderId);
  if (stillShown) setGrabbable(true);
  // A missing detail, or one that names another order, ends here.
  if (!picked || picked->order_id().isNil() || picked->order_id().integerValue() != orderId) {
    return;
  }
  // The shown order is refreshed only when the card still shows it.
  if (stillShown) passenger_entity_->order = picked;
  if (!OrderStatus::of(picked.get()).isPosted()) return;
  // The tapped order, even when the table has given this card another one meanwhile.
  grabs_->grab(picked->order_id(), [] {
    platform::ui::ProgressHUD::showText(keyWindowRootView(), kLostMessage, kLostMessageSeconds);
  });
}

void VLListeningPassengerCell::grabStageChanged(std::optional<std::int64_t> orderId,
                                                OrderGrabs::Stage stage) {
  // A stage for an order the card no longer shows is ignored.
  if (!shows(orderId)) return;
  switch (stage) {
    case OrderGrabs::Stage::Idle:
      // Its clock was cleared when it was filled.
      grab_text_before_ = nib_grab_text_;
      setGrabText(nib_grab_text_);
      break;
    case OrderGrabs::Stage::Sent:
      setGrabText(kGrabbingText);
      break;
    case OrderGrabs::Stage::Won:
      setGrabText(kWonText);
      break;
    case OrderGrabs::Stage::Lost:
    case OrderGrabs::Stage::Unanswered:
      setGrabText(grab_text_before_);
      break;
  }
  // Touches come back only in the stages that takesGrabs allows.
  setGrabbable(OrderGrabs::takesGrabs(stage));
}

void VLListeningPassengerCell::setGrabText(const std::string& text) {
  Outlet::setText(lbl_grab_order_, text);
}

void VLListeningPassengerCell::setGrabbable(bool grabbable) {
  if (const auto button = btn_action_.lock()) button->setUserInteractionEnabled(grabbable);
}
