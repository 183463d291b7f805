/*
 * Runs the in-progress screen for one order, wiring the poll, the map, the stops table and the
 * server calls behind its buttons. State flows one way: the poll refreshes order_, orderRefreshed
 * republishes its status as kOrderStatusChange, and orderStatusChange turns that into visibility
 * through state_ and showState; the start reply posts the same notification. The order must be
 * handed over before viewDidLoad, because loading reads its status, stops and id. index_now_,
 * walker_coordinate_ and order_ are shared by the stop views, the calls and the start, cancel and
 * finish requests, each of which reports back through handlers bound with bindWeak.
 */
#include "trip/OrderProgressVC.h"

#include <initializer_list>
#include <utility>

#include "app/ExpiredLogin.h"
#include "app/OrderStatusSwitchManager.h"
#include "app/location/BackGroundRuningUtil.h"
#include "app/model/Bill.h"
#include "app/model/Coordinate.h"
#include "app/model/Owner.h"
#include "app/net/OrderProgressAPI.h"
#include "app/net/VLNetworkManager.h"
#include "app/ui/CRBoostView.h"
#include "app/ui/DisplayText.h"
#include "app/ui/FormAlert.h"
#include "app/ui/KeyWindowRootView.h"
#include "app/ui/Outlet.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "trip/OrderDetailPopup.h"
#include "trip/OrderStops.h"
#include "trip/OrderStopsTable.h"
#include "trip/OwnerBarButtons.h"
#include "trip/PhoneCall.h"

using platform::bindWeak;
using platform::Dictionary;
using platform::Notification;
using platform::NotificationCenter;
using platform::Value;
using platform::weakFrom;
using MapCoordinate = platform::map::Coordinate;
using platform::ui::AlertView;
using platform::ui::Color;
using platform::ui::ProgressHUD;
using platform::ui::View;
namespace geometry = CRBoost::view;

namespace {

constexpr const char* kClickFailedText = "点击失败";
constexpr const char* kOrderCancelledText = "订单已取消";
constexpr const char* kCancelFailedText = "取消订单不成功！";
constexpr const char* kCancelReasonTitle = "取消理由(必填)";
constexpr const char* kOwnerCancelledTitle = "货主已经取消订单";
constexpr const char* kReasonPrefix = "理由：";
// Shown when the owner gave no reason.
constexpr const char* kNoReasonText = "未说明";

constexpr double kCornerRadius = 5.0;
constexpr platform::TimeInterval kFadeSeconds = 0.5;
constexpr platform::TimeInterval kStartOverlaySeconds = 1.5;
constexpr platform::TimeInterval kCancelledOverlaySeconds = 2.0;

::Coordinate formCoordinate(MapCoordinate coordinate) {
  return {coordinate.latitude, coordinate.longitude};
}

// Fades the view in while it switches between shown and hidden.
void fadeToggle(const std::shared_ptr<View>& view) {
  if (!view) return;
  view->setAlpha(0);
  View::animate(kFadeSeconds, [&view] {
    view->setAlpha(1);
    view->setHidden(!view->isHidden());
  });
}

}  // namespace

// The constructor is private, so screens come only from here. The poll and address-lookup hooks
// are bound weakly to the screen once a shared_ptr owns it.
std::shared_ptr<OrderProgressVC> OrderProgressVC::create() {
  auto screen = std::shared_ptr<OrderProgressVC>(new OrderProgressVC());
  screen->poll_->onRefreshed = bindWeak(*screen, &OrderProgressVC::orderRefreshed);
  screen->poll_->onLoginExpired = bindWeak(*screen, &OrderProgressVC::loginExpired);
  screen->address_lookup_->onAddress =
      bindWeak(*screen, &OrderProgressVC::completeOrderRequestWithAddress);
  return screen;
}

// A null order is ignored, so order_ keeps its earlier value, which at first is the empty Order
// made by the member initializer.
void OrderProgressVC::setOrder(std::shared_ptr<Order> order) {
  if (order) order_ = std::move(order);
}

// Binds the layout's outlet and action names to members and handlers. Each string must match the
// name in the layout, or the weak outlet stays empty and every lock() on it yields null.
void OrderProgressVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("mapView", mapView_);
  connections.outlet("startWalkBtn", startWalkBtn_);
  connections.outlet("cancelOrderBtn", cancelOrderBtn_);
  connections.outlet("walkFinishedBtn", walkFinishedBtn_);
  connections.outlet("orderDetailView", orderDetailView_);
  connections.outlet("batchView", batchView_);
  connections.outlet("destinationView", destinationView_);
  connections.outlet("nextStopView", nextStopView_);
  connections.outlet("startWalkView", startWalkView_);
  connections.outlet("lblRemark", lblRemark_);
  connections.outlet("toAddressTxt", toAddressTxt_);
  connections.outlet("totalPriceTxt", totalPriceTxt_);
  connections.outlet("ownerNameTxt", ownerNameTxt_);
  connections.outlet("fromAddressTxt", fromAddressTxt_);
  connections.outlet("nextStopAddressLable", nextStopAddressLable_);
  connections.outlet("ownerNameLable", ownerNameLable_);
  connections.outlet("stopsTableView", stopsTableView_);
  connections.action("startWalkClick:", &OrderProgressVC::startWalkClick);
  connections.action("cancelOrderClick:", &OrderProgressVC::cancelOrderClick);
  connections.action("walkFinishClick:", &OrderProgressVC::walkFinishClick);
  connections.action("showAddressDetailClick:", &OrderProgressVC::showAddressDetailClick);
  connections.action("callPhone", &OrderProgressVC::callPhone);
  connections.action("zoomAdd", &OrderProgressVC::zoomAdd);
  connections.action("zoomMinus", &OrderProgressVC::zoomMinus);
}

// ---- Lifecycle

void OrderProgressVC::viewDidLoad() {
  // Starts at the first stop; the first poll reply recomputes it from the delivered count.
  index_now_ = 0;
  if (auto table = stopsTableView_.lock()) {
    table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  }
  BaseVC::viewDidLoad();
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
  styleViews();
  // state_ is built from the handed-over order's status, so order_ must be set before the view
  // loads.
  state_ = OrderProgressState(order_->status.integerValue());
  mapInit();
  BackGroundRuningUtil::sharedManager()->setOrderId(order_->order_id());
  poll_->start(order_);
  // The observer captures this directly and is reset in viewWillDisappear, so notifications stop
  // reaching the screen once it first disappears.
  status_observer_ = NotificationCenter::defaultCenter().addObserver(
      kOrderStatusChange,
      [this](const Notification& notification) { orderStatusChange(notification); });
}

void OrderProgressVC::viewWillAppear(bool animated) {
  BaseVC::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
  // Each time the screen shows, later states are measured against the order's status as it is
  // then.
  state_.setStateNow(order_->status.integerValue());
}

void OrderProgressVC::viewWillDisappear(bool animated) {
  BaseVC::viewWillDisappear(animated);
  // Stopping the poll here is what leaveEndedOrder reads through isRunning to tell that the screen
  // has been left.
  poll_->stop();
  status_observer_.reset();
}

// The detail popup starts hidden and is faded in only from showOrderDetailClick. The popup, the
// table and the three buttons share one corner radius.
void OrderProgressVC::styleViews() {
  if (auto detail = orderDetailView_.lock()) {
    geometry::setCornerRadius(detail, kCornerRadius);
    detail->setHidden(true);
  }
  for (const std::shared_ptr<View>& view :
       std::initializer_list<std::shared_ptr<View>>{stopsTableView_.lock(), walkFinishedBtn_.lock(),
                                                    startWalkBtn_.lock(), cancelOrderBtn_.lock()}) {
    geometry::setCornerRadius(view, kCornerRadius);
  }
}

// Attaches the markers, then makes the screen the map's delegate so that location and region
// callbacks arrive here. The map's own user-location display stays off. The walker coordinate is
// seeded before the map centres on the order's start.
void OrderProgressVC::mapInit() {
  map_.attach(mapView_, *order_);
  if (auto map = mapView_.lock()) {
    map->setDelegate(weakFrom(*this));
    map->setZoomEnabled(true);
    map->setScrollEnabled(true);
    map->setUserTrackingMode(platform::map::UserTrackingMode::Follow);
    map->setShowsUserLocation(false);
    map->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                             platform::ui::AutoresizingMask::FlexibleHeight);
  }
  updateWalkerCoordinate();
  locatePoint(map_.startCoordinate());
}

// When the location manager has no current location, walker_coordinate_ keeps its previous value.
void OrderProgressVC::updateWalkerCoordinate() {
  const auto manager = VLBaseLocationManager::sharedInstance();
  manager->startUpdatingLocation();
  if (auto here = manager->currentLocation()) walker_coordinate_ = here->coordinate();
}

// ---- Navigation bar

void OrderProgressVC::initNavigationBar() {
  if (const auto& title = navigationItem().titleView()) title->setTintColor(Color::white());
  const auto owner = order_->owner.objectAs<Owner>();
  // The portrait arrives through setPortraitButton; an order without an Owner passes an empty
  // Value.
  OwnerBarButtons::loadPortrait(owner ? owner->portrait : Value(),
                                bindWeak(*this, &OrderProgressVC::setPortraitButton));
  navigationItem().setRightBarButtonItem(
      OwnerBarButtons::phone(bindWeak(*this, &OrderProgressVC::callOwner)));
}

void OrderProgressVC::setPortraitButton(const std::shared_ptr<platform::ui::Image>& picture) {
  navigationItem().setLeftBarButtonItem(
      OwnerBarButtons::portrait(picture, bindWeak(*this, &OrderProgressVC::showOrderDetailClick)));
}

// ---- Poll

void OrderProgressVC::orderRefreshed(const std::shared_ptr<Order>& fresh) {
  // Table height follows order_, which the poll has already refreshed from fresh; for example, 3
  // stops set the table to 160.
  const OrderStopsTable rows(*order_);
  geometry::setHeight(stopsTableView_.lock(), rows.tableHeight());
  // The bar is built on any refresh that finds no left item, and that holds until
  // setPortraitButton has put the portrait there.
  if (navigationItem().leftBarButtonItems().empty()) initNavigationBar();
  // Example: stops with statuses 1, 1, 0 give index 2, so the third stop is next. The index is set
  // before the next-stop view and the posted state read it.
  index_now_ = OrderStops(*order_).deliveredCount();
  refreshNextStopView();
  postOrderState(*fresh);
  if (auto table = stopsTableView_.lock()) table->reloadData();
  showNextReceiver();
  // Leaving comes last, after the views and the posted state reflect the fresh copy.
  leaveEndedOrder(OrderStatus::of(fresh.get()));
}

void OrderProgressVC::leaveEndedOrder(OrderStatus state) {
  // A screen that stopped polling has been left: the driver is elsewhere by now.
  if (!poll_->isRunning()) return;
  // A finish or a cancellation whose reply was lost has ended the order all the same.
  switch (OrderProgressState::onwardFrom(state)) {
    // Rating and Listening are the two ways out. onwardFrom decides which status leads where, and
    // Stay keeps the driver on this screen.
    case OrderProgressState::Onward::Rating:
      OrderStatusSwitchManager::jumpToRatingPageFromView(shared_from_this(), order_);
      break;
    case OrderProgressState::Onward::Listening:
      // showCancelled is shared with the driver's own successful cancel, so both end on the
      // listening screen with the same overlay.
      showCancelled();
      break;
    case OrderProgressState::Onward::Stay:
      break;
  }
}

void OrderProgressVC::postOrderState(const Order& fresh) {
  const OrderStatus state = OrderStatus::of(&fresh);
  // The payload carries the status code under orderState. A remark is added only when the owner
  // cancelled, and the screen itself is posted as the notification's object.
  Dictionary info{{"orderState", state.code()}};
  if (state.isCancelledByOwner()) info.set("remark", fresh.remark);
  NotificationCenter::defaultCenter().post(kOrderStatusChange, Value(shared_from_this()),
                                           std::move(info));
}

// The poll is stopped on every call. The flag lets the alert show only once per screen, even when
// the poll and a cancel or finish failure each report the expiry.
void OrderProgressVC::loginExpired() {
  poll_->stop();
  if (login_expired_shown_) return;
  login_expired_shown_ = true;
  ExpiredLogin::showAlert();
}

// ---- States

void OrderProgressVC::orderStatusChange(const Notification& notification) {
  // Posts from this screen and pushes both arrive here. Whether owner_confirmed equals 1 is handed
  // to changeTo together with the status.
  const std::int64_t state = notification.userInfo["orderState"].integerValue();
  showState(state_.changeTo(state, order_->owner_confirmed.integerValue() == 1),
            notification.userInfo["remark"]);
}

void OrderProgressVC::showState(const OrderProgressState::Shows& shows, const Value& remark) {
  // An unset optional leaves that view as it is; only a set value shows or hides it. The walk view
  // and the next-stop view move together, as do the start and cancel buttons.
  const auto setShown = [](const auto& outlet, std::optional<bool> shown) {
    if (shown) Outlet::setHidden(outlet, !*shown);
  };
  setShown(startWalkView_, shows.walkViews);
  setShown(nextStopView_, shows.walkViews);
  setShown(walkFinishedBtn_, shows.finishButton);
  setShown(startWalkBtn_, shows.startButtons);
  setShown(cancelOrderBtn_, shows.startButtons);
  if (shows.startDisabled) disableStart();
  // Comparing with true is false both for an unset value and for false, so the next-stop text is
  // refreshed only when the walk views are shown.
  if (shows.walkViews == true) refreshNextStopView();
  // The markers use walker_coordinate_ as last updated by the map or by the location manager.
  map_.showMarkers(shows.markers, walker_coordinate_);
  if (shows.ownerCancelledAlert) showOwnerCancelled(remark);
}

void OrderProgressVC::disableStart() {
  if (auto start = startWalkBtn_.lock()) {
    start->setEnabled(false);
    start->setBackgroundColor(Color::gray());
  }
}

// An empty or missing reason shows the no-reason text after the prefix. The tag routes the alert's
// OK to goToListening in clickedButtonAtIndex.
void OrderProgressVC::showOwnerCancelled(const Value& remark) {
  const std::string reason = DisplayText::of(remark);
  auto alert = AlertView::create(kOwnerCancelledTitle,
                                 kReasonPrefix + (reason.empty() ? kNoReasonText : reason),
                                 weakFrom(*this), std::nullopt, {"OK"});
  alert->setTag(kOwnerCancelledTag);
  alert->show();
}

std::shared_ptr<BatchOrder> OrderProgressVC::nextStop() const {
  // Once every stop is delivered, index_now_ equals the stop count and this gives null; for
  // example, 3 of 3 delivered gives index 3. Callers then leave their labels as they were.
  return OrderStops(*order_).at(index_now_);
}

void OrderProgressVC::refreshNextStopView() {
  if (auto next = nextStop()) {
    Outlet::setText(nextStopAddressLable_, DisplayText::of(next->destination_address));
  }
}

void OrderProgressVC::showNextReceiver() {
  if (auto next = nextStop()) {
    Outlet::setText(ownerNameLable_, DisplayText::of(next->receiver_name));
  }
}

// ---- Map

void OrderProgressVC::didUpdateUserLocation(
    platform::map::MapView& /*map*/, const std::shared_ptr<platform::map::UserLocation>& user) {
  // An update without a location keeps the previous coordinate.
  if (user && user->location()) walker_coordinate_ = *user->location();
}

void OrderProgressVC::regionWillChangeAnimated(platform::map::MapView& /*map*/, bool /*animated*/) {
  // Any region change hides both the stops table and the detail popup.
  Outlet::setHidden(stopsTableView_, true);
  Outlet::setHidden(orderDetailView_, true);
}

// ---- Stops table

void OrderProgressVC::showAddressDetailClick() {
  fadeToggle(stopsTableView_.lock());
  Outlet::setHidden(orderDetailView_, true);
}

// ---- Detail popup

void OrderProgressVC::showOrderDetailClick() {
  fillDetailPopup();
  OrderDetailPopup::layOutStops(batchView_.lock(), destinationView_.lock(), OrderStops(*order_));
  const auto detail = orderDetailView_.lock();
  if (!detail) return;
  if (auto destination = destinationView_.lock()) {
    // Once layOutStops has placed the stop lines, the popup's height is cut to the top edge of the
    // destination view.
    geometry::setHeight(detail, geometry::topY(destination));
  }
  fadeToggle(detail);
}

void OrderProgressVC::fillDetailPopup() {
  const auto owner = order_->owner.objectAs<Owner>();
  const auto bill = order_->estimate_bill.objectAs<Bill>();
  Outlet::setText(ownerNameTxt_, owner ? DisplayText::of(owner->name) : std::string());
  Outlet::setText(fromAddressTxt_, DisplayText::of(order_->starting_address));
  Outlet::setText(toAddressTxt_, DisplayText::of(order_->destination_address));
  Outlet::setText(lblRemark_, bill ? DisplayText::of(bill->remark) : std::string());
  Outlet::setText(totalPriceTxt_, OrderStopsTable::estimatedTotal(*order_));
  // The stops table is made transparent rather than hidden. A later fadeToggle on it sets its
  // alpha back to 1.
  if (auto table = stopsTableView_.lock()) table->setAlpha(0);
}

// ---- Calls

void OrderProgressVC::callOwner() {
  // An order without an Owner places no call.
  if (const auto owner = order_->owner.objectAs<Owner>())
    PhoneCall::call(view(), DisplayText::of(owner->phone));
}

void OrderProgressVC::callPhone() {
  const auto next = nextStop();
  if (!next) return;
  // The receiver's phone is read as an integer, and a value of zero or below places no call.
  const std::int64_t number = next->receiver_phone.integerValue();
  if (number > 0) PhoneCall::call(view(), std::to_string(number));
}

// ---- Start

void OrderProgressVC::startWalkClick() {
  // The button stops taking taps until the reply; startFailed and startUnanswered give them back.
  if (auto start = startWalkBtn_.lock()) start->setUserInteractionEnabled(false);
  // The overlay is given startUnanswered as its callback, the same handler the request gets for a
  // missing reply.
  start_overlay_.show([this] { startUnanswered(); });
  OrderProgressAPI::walkStartedWithOrderID(order_->order_id(), Value(""),
                                           formCoordinate(walker_coordinate_),
                                           bindWeak(*this, &OrderProgressVC::startArrived),
                                           bindWeak(*this, &OrderProgressVC::startFailed),
                                           bindWeak(*this, &OrderProgressVC::startUnanswered));
}

void OrderProgressVC::startArrived() {
  start_overlay_.end(kStartOverlaySeconds);
  // Posting kUnderway here switches the views through orderStatusChange without waiting for the
  // next poll.
  NotificationCenter::defaultCenter().post(kOrderStatusChange, Value(shared_from_this()),
                                           {{"orderState", OrderStatus::kUnderway}});
  showNextReceiver();
}

void OrderProgressVC::startFailed(const ReplyError& /*error*/) {
  // The overlay closes with the failure text, and the button takes taps again so that the driver
  // can retry.
  start_overlay_.end(kStartOverlaySeconds, kClickFailedText);
  if (auto start = startWalkBtn_.lock()) start->setUserInteractionEnabled(true);
}

void OrderProgressVC::startUnanswered() {
  start_overlay_.end();
  if (auto start = startWalkBtn_.lock()) start->setUserInteractionEnabled(true);
}

// ---- Cancel

void OrderProgressVC::cancelOrderClick() {
  // Without a connection only the busy alert shows, and no reason is asked for.
  if (!VLNetworkManager::conected()) {
    FormAlert::showNetworkBusy();
    return;
  }
  // clickedButtonAtIndex acts on button 1 of this alert, the one after the cancel title.
  auto alert =
      AlertView::create(kCancelReasonTitle, "", weakFrom(*this), std::string("取消"), {"OK"});
  alert->setAlertViewStyle(platform::ui::AlertViewStyle::PlainTextInput);
  alert->setTag(kCancelReasonTag);
  alert->show();
}

void OrderProgressVC::cancelWithReason(const std::string& reason) {
  // A successful cancel leads to listening through showCancelled; a failure goes to cancelFailed.
  OrderProgressAPI::cancelWalkWithOrderID(order_->order_id(), Value(reason),
                                          bindWeak(*this, &OrderProgressVC::showCancelled),
                                          bindWeak(*this, &OrderProgressVC::cancelFailed));
}

void OrderProgressVC::showCancelled() {
  // The listening screen first, so that the message shows on it.
  goToListening();
  ProgressHUD::showText(keyWindowRootView(), kOrderCancelledText, kCancelledOverlaySeconds);
}

void OrderProgressVC::cancelFailed(const ReplyError& error) {
  // An expired login is handled like the poll's: the poll stops and the alert shows at most once.
  if (error.isLoginExpired()) {
    loginExpired();
    return;
  }
  showFailureAlert(kCancelFailedText);
}

void OrderProgressVC::clickedButtonAtIndex(AlertView& alert, int buttonIndex) {
  // A reason is required: OK with an empty or missing text field sends nothing.
  if (alert.tag() == kCancelReasonTag && buttonIndex == 1) {
    const auto field = alert.textFieldAtIndex(0);
    const std::string reason = field ? field->text() : std::string();
    if (!reason.empty()) cancelWithReason(reason);
  } else if (alert.tag() == kOwnerCancelledTag && buttonIndex == 0) {
    goToListening();
  }
}

void OrderProgressVC::goToListening() {
  OrderStatusSwitchManager::jumpTOListeningOrderPageWithVC(shared_from_this());
}

// ---- Finish

void OrderProgressVC::walkFinishClick() {
  if (!VLNetworkManager::conected()) {
    FormAlert::showNetworkBusy();
    return;
  }
  // The coordinate is refreshed first, so the lookup and the finish request use the latest fix.
  // The lookup's address arrives in completeOrderRequestWithAddress through the hook set in
  // create.
  updateWalkerCoordinate();
  address_lookup_->lookUp(VLBaseLocationManager::sharedInstance(), walker_coordinate_);
}

void OrderProgressVC::completeOrderRequestWithAddress(const std::string& address) {
  // Example: with 3 stops and 2 delivered, index_now_ is 2, equal to size minus 1, so the request
  // goes out; with only 1 delivered nothing is sent. The empty check also keeps size() - 1 from
  // wrapping around.
  const OrderStops stops(*order_);
  // Only the last stop completes the order; an order without stops ends at its destination.
  if (!stops.empty() && index_now_ != stops.size() - 1) return;
  OrderProgressAPI::walkCompleteWithOrderID(order_->order_id(), Value(address),
                                            formCoordinate(walker_coordinate_),
                                            bindWeak(*this, &OrderProgressVC::completed),
                                            bindWeak(*this, &OrderProgressVC::completeFailed));
}

void OrderProgressVC::completed(const BillAndOrder& /*completed*/) {
  OrderStatusSwitchManager::jumpToRatingPageFromView(shared_from_this(), order_);
}

void OrderProgressVC::completeFailed(const ReplyError& error) {
  if (error.isLoginExpired()) {
    loginExpired();
    return;
  }
  showFailureAlert(kClickFailedText);
}

void OrderProgressVC::showFailureAlert(std::string message) {
  // The alert has an empty title and a localized OK button.
  FormAlert::show("", message, platform::Bundle::localizedString("OK"));
}
