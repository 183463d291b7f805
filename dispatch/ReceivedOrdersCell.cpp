/*
 * A table cell that shows one offered order and lets the driver grab it. initInfo fills the card
 * each time the table reuses it: it rebinds the card to the shared OrderGrabs, fills texts, stops
 * and portrait, observes the order's notification and fetches its detail. The detail or a
 * notification sets the status text and starts a one-second countdown held in cou_; at zero the
 * cell removes itself from its superview. A tap fetches the detail again and, only if the order is
 * still posted, hands the grab to OrderGrabs, whose stages set the button text and whether it
 * takes taps. setGrabs must come before initInfo.
 */
#include "dispatch/ReceivedOrdersCell.h"

#include <utility>

#include "app/model/OrderStatus.h"
#include "app/model/Owner.h"
#include "app/net/OrderListeningAPI.h"
#include "app/ui/CRBoostView.h"
#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"
#include "dispatch/ReplyValues.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Color.h"

using platform::Notification;
using platform::Value;
using platform::ui::Button;
using platform::ui::Connections;
using platform::ui::ImageView;
using platform::ui::TableViewCellStyle;
using platform::ui::View;

namespace {

// Fewer than two batched orders hide the stop count and both stop labels.
constexpr std::size_t kFewestStopsShown = 2;

}  // namespace

std::shared_ptr<ReceivedOrdersCell> ReceivedOrdersCell::create() {
  return std::shared_ptr<ReceivedOrdersCell>(new ReceivedOrdersCell());
}

ReceivedOrdersCell::ReceivedOrdersCell() : TableViewCell(TableViewCellStyle::Default, {}) {}

// The nib names are used exactly as written.
void ReceivedOrdersCell::declareConnections(Connections& c) {
  c.outlet("ownerPortrait", owner_portrait_);
  c.outlet("ownerNameLabel", owner_name_label_);
  c.outlet("fromAddressLabel", from_address_);
  c.outlet("toAddressLabel", to_address_);
  c.outlet("ownerRemarkLabel", owner_remark_);
  c.outlet("tranportationFeeLable", fee_);
  c.outlet("tipFeeLable", tip_fee_);
  c.outlet("numberOfStopsLable", stops_);
  c.outlet("stopLabel1", stop_label1_);
  c.outlet("stopLabel2", stop_label2_);
  c.outlet("qiangdanLabel", qiangdan_);
  c.outlet("timeCountLable", time_count_);
  c.outlet("clickBtn", click_btn_);
  c.outlet("bgdLable", bgd_lable_);
  c.outlet("cellBackGroundView", cell_background_view_);
  c.action("clickBtn:", &ReceivedOrdersCell::clickBtn);
}

void ReceivedOrdersCell::awakeFromNib() {
  // Outlets are weak; a view that is gone is skipped.
  if (const auto decoration = bgd_lable_.lock()) {
    decoration->layer().cornerRadius = kDecorationCornerRadius;
    decoration->setClipsToBounds(true);
  }
  // The clock holds the full open time until a status sets it.
  cou_ = OrderTime::kOpenSeconds;
}

void ReceivedOrdersCell::setGrabs(std::shared_ptr<OrderGrabs> grabs) {
  // A null argument keeps the grabs already set.
  if (grabs) grabs_ = std::move(grabs);
}

// No order, or a nil id, means the card shows no order; otherwise the id is its 64-bit value, as
// OrderGrabs keys it.
std::optional<std::int64_t> ReceivedOrdersCell::shownId() const {
  if (!order) return std::nullopt;
  const Value id = order->order_id();
  if (id.isNil()) return std::nullopt;
  return id.integerValue();
}

// ---- Filling

void ReceivedOrdersCell::invalidateTimer() {
  // Resetting the scoped timer stops the countdown.
  cell_timer_.reset();
}

void ReceivedOrdersCell::destroy() {
  invalidateTimer();
  // Also drops the notification observer, so the discarded cell hears nothing more.
  order_observer_.reset();
}

void ReceivedOrdersCell::initInfo() {
  if (const auto background = cell_background_view_.lock()) {
    background->layer().cornerRadius = kBackgroundCornerRadius;
    background->setClipsToBounds(true);
  }
  // Reopened before show(), which closes it again through Sent when a grab of this order is
  // pending.
  setGrabbable(true);
  // Stops the previous order's countdown; a new one starts only when a status arrives.
  invalidateTimer();
  const std::optional<std::int64_t> id = shownId();
  // A card given another order starts afresh, but a grab still on its way keeps its look on
  // whichever card shows its order.
  grabs_->show(shared_from_this(), filled_id_, id,
               platform::bindWeak(*this, &ReceivedOrdersCell::grabStageChanged, id));
  // Kept after show() so the next fill can tell OrderGrabs which order this card held.
  filled_id_ = id;
  if (!id) return;
  loadPortrait();
  fillTexts();
  fillStops();
  observeOrder();
  // The detail reply decides the status text and the clock.
  checkOrderDetail(order->order_id());
}

void ReceivedOrdersCell::fillTexts() {
  const auto owner = order->owner.objectAs<Owner>();
  Outlet::setText(owner_name_label_, owner ? DisplayText::of(owner->name) : std::string());
  Outlet::setText(from_address_, DisplayText::of(order->starting_address));
  Outlet::setText(to_address_, DisplayText::of(order->destination_address));
  Outlet::setText(owner_remark_, DisplayText::of(order->remark));
  // Single precision, as the amounts are read and subtracted.
  const float tip = order->other_fee.floatValue();
  // Example: total 25.5 and tip 3 give a fee of 22.5 before formatting.
  Outlet::setText(fee_, DisplayText::money(order->total_cost.floatValue() - tip));
  Outlet::setText(tip_fee_, DisplayText::money(tip));
}

void ReceivedOrdersCell::fillStops() {
  // A batch that is not a list counts as zero stops.
  const std::size_t stops = order->batch_orders.isList() ? order->batch_orders.list().size() : 0;
  const bool hidden = stops < kFewestStopsShown;
  for (const auto* label : {&stops_, &stop_label1_, &stop_label2_}) {
    Outlet::setHidden(*label, hidden);
  }
  // Example: three batched orders show "3"; one shows no stop labels at all.
  if (!hidden) Outlet::setText(stops_, std::to_string(stops));
}

void ReceivedOrdersCell::loadPortrait() {
  const auto portrait = owner_portrait_.lock();
  if (!portrait) return;
  const auto owner = order->owner.objectAs<Owner>();
  const std::string address = owner ? DisplayText::of(owner->portrait) : std::string();
  // The loader gives up the previous order's picture when the card is filled again.
  platform::services::ImageLoader::shared().setImage(
      portrait, address, nullptr, platform::services::ImageLoadOptions::None,
      [weak = std::weak_ptr(portrait)](const std::shared_ptr<platform::ui::Image>&) {
        const auto shown = weak.lock();
        if (!shown) return;
        // Half the width makes the portrait a circle.
        CRBoost::view::setCornerRadius(shown, CRBoost::view::width(shown) * 0.5);
        shown->layer().borderColor = platform::ui::Color::white();
        shown->layer().borderWidth = kPortraitBorderWidth;
      });
}

void ReceivedOrdersCell::observeOrder() {
  // Keyed by the prefix plus the order's id key; shownId has a value here because initInfo returns
  // early otherwise. Assigning replaces the previous order's observer.
  order_observer_ = platform::NotificationCenter::defaultCenter().addObserver(
      kNotificationPrefix + ReplyValues::idKey(*shownId()),
      [this](const Notification& notification) { notiCell(notification); });
}

// ---- The order's state and the clock

void ReceivedOrdersCell::checkOrderDetail(const Value& orderId) {
  // Errors are ignored, leaving the status text and clock as they were.
  OrderListeningAPI::orderDetailWithOrderID(
      orderId,
      platform::bindWeak(*this, &ReceivedOrdersCell::detailChecked, orderId.integerValue()),
      [](const ReplyError&) {});
}

void ReceivedOrdersCell::detailChecked(std::int64_t orderId,
                                       const std::shared_ptr<Order>& fetched) {
  // The table may have given this card another order before the reply came; then the reply is
  // dropped.
  if (!fetched || !shows(orderId)) return;
  order->status = fetched->status;
  statusValidate(fetched->created_at, fetched->status);
}

void ReceivedOrdersCell::notiCell(const Notification& notification) {
  // A notification carrying confirmed_walker means the order was taken, any other means cancelled;
  // no creation time is passed.
  const bool taken = notification.userInfo.contains("confirmed_walker");
  statusValidate(Value(), Value(taken ? OrderStatus::kAccepted : OrderStatus::kCancelled));
}

void ReceivedOrdersCell::statusValidate(const Value& createdAt, const Value& status) {
  invalidateTimer();
  const char* text = nullptr;
  // Cancelled or accepted give the short closing count; a posted order counts down what is left of
  // its open time; any other status leaves the timer stopped and the text unchanged.
  switch (OrderStatus::of(status).code()) {
    case OrderStatus::kCancelled:
      text = kCancelledText;
      cou_ = kClosingSeconds;
      break;
    case OrderStatus::kAccepted:
      text = kTakenText;
      cou_ = kClosingSeconds;
      break;
    case OrderStatus::kPosted: {
      const std::optional<std::int64_t> id = shownId();
      // A grab still on its way shows the in-flight text instead of the grab text.
      text = id && grabs_->isPending(*id) ? kGrabbingText : kGrabText;
      const std::int64_t age = OrderTime::createTimeSinceNow(createdAt);
      // Example: age 300 gives 1500; age 2000 gives the full 1800; an unparsable time has age 0
      // and gives 1800; a date to come gives more than 1800 through the saturating difference.
      cou_ = age > OrderTime::kOpenSeconds
                 ? OrderTime::kOpenSeconds
                 : OrderTime::saturatingDifference(OrderTime::kOpenSeconds, age);
      break;
    }
    default:
      return;
  }
  cell_timer_ =
      platform::Timer::repeating(1.0, platform::RunLoopMode::Default, [this] { countOnMinutes(); });
  setGrabText(text);
}

void ReceivedOrdersCell::countOnMinutes() {
  // At zero the card shows the end text and takes itself off the table.
  if (cou_ <= 0) {
    invalidateTimer();
    Outlet::setText(time_count_, kClockEndText);
    // The superview may hold the last reference.
    const auto keep = shared_from_this();
    removeFromSuperview();
    return;
  }
  // Counts down before showing, so a clock of 1800 shows 29:59 on the first tick.
  --cou_;
  Outlet::setText(time_count_, timeConvertFromSeconds(cou_));
}

std::string ReceivedOrdersCell::timeConvertFromSeconds(std::int64_t seconds) {
  // Minutes get a leading zero up to 599 seconds, seconds up to 9: 65 shows 01:05, and 1800 shows
  // 30:00.
  constexpr std::int64_t kLastMinuteWithOneDigit = 599;
  constexpr std::int64_t kLastSecondWithOneDigit = 9;
  const std::int64_t minutes = seconds / 60;
  const std::int64_t rest = seconds % 60;
  const std::string minuteText =
      (seconds > kLastMinuteWithOneDigit ? "" : "0") + std::to_string(minutes);
  const std::string secondText = (rest > kLastSecondWithOneDigit ? "" : "0") + std::to_string(rest);
  return minuteText + ":" + secondText;
}

// ---- Grabbing

void ReceivedOrdersCell::clickBtn() {
  // Closed at once, so a second tap cannot send a second request while the detail is fetched.
  setGrabbable(false);
  if (order) wantThisOrder(order->order_id());
}

void ReceivedOrdersCell::wantThisOrder(const Value& orderId) {
  // Both failure callbacks reopen the button, and only while the card still shows the tapped
  // order.
  const auto reopen =
      platform::bindWeak(*this, &ReceivedOrdersCell::reopenGrab, orderId.integerValue());
  OrderListeningAPI::orderDetailWithOrderID(
      orderId, platform::bindWeak(*this, &ReceivedOrdersCell::grabDetailArrived, orderId),
      [reopen](const ReplyError&) { reopen(); }, reopen);
}

void ReceivedOrdersCell::reopenGrab(std::int64_t orderId) {
  if (shows(orderId)) setGrabbable(true);
}

void ReceivedOrdersCell::grabDetailArrived(const Value& orderId,
                                           const std::shared_ptr<Order>& fetched) {
  const std::int64_t id = orderId.integerValue();
  // A missing detail reopens the grab instead of sending it.
  if (!fetched) {
    reopenGrab(id);
    return;
  }
  if (shows(id)) order->status = fetched->status;
  // The tapped order, even when the table has given this card another one meanwhile.
  respondOrderWithOrder_id(orderId, fetched->status.integerValue());
}

void ReceivedOrdersCell::respondOrderWithOrder_id(const Value& orderId, std::int64_t status) {
  // Only an order that is still posted is grabbed.
  if (!OrderStatus(status).isPosted()) return;
  grabs_->grab(orderId);
}

void ReceivedOrdersCell::grabStageChanged(std::optional<std::int64_t> orderId,
                                          OrderGrabs::Stage stage) {
  // Stages of an order this card no longer shows are ignored.
  if (!shows(orderId)) return;
  switch (stage) {
    case OrderGrabs::Stage::Idle:
      setGrabText(kGrabText);
      // Idle also clears the clock left by the previous order.
      Outlet::setText(time_count_, {});
      break;
    case OrderGrabs::Stage::Sent:
      setGrabText(kGrabbingText);
      break;
    case OrderGrabs::Stage::Won:
      setGrabText(kWonText);
      break;
    case OrderGrabs::Stage::Lost:
      setGrabText(kLostText);
      break;
    case OrderGrabs::Stage::Unanswered:
      // Nobody knows whose the order is: it may be grabbed again, and the poll moves a winner on.
      setGrabText(kGrabText);
      break;
  }
  // The button reopens after Idle, a loss or no answer, and stays closed while the grab is sent or
  // won.
  setGrabbable(OrderGrabs::takesGrabs(stage));
}

void ReceivedOrdersCell::setGrabText(const char* text) {
  Outlet::setText(qiangdan_, text);
}

// Touches only: the button keeps its look.
void ReceivedOrdersCell::setGrabbable(bool grabbable) {
  if (const auto button = click_btn_.lock()) button->setUserInteractionEnabled(grabbable);
}
