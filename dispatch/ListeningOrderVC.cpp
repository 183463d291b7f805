/*
 * Runs the listening screen. create wires the duty switch, the poll and the side menu to the
 * screen's methods, and viewDidLoad attaches them to the outlets and starts the poll for an
 * approved driver. order_array_ is the table's only source: the poll replaces it, pushes add to it
 * or remove from it, and going off duty empties it. A reply naming the driver's own order passes a
 * walker check and is routed at most once. The pop-out notice keeps the announcement whose page a
 * tap presents.
 */
#include "dispatch/ListeningOrderVC.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "app/AnnouncementScreen.h"
#include "app/OrderStatusSwitchManager.h"
#include "app/model/OrderStatus.h"
#include "app/model/VLPassengerEntity.h"
#include "app/model/Walker.h"
#include "app/model/WalkerType.h"
#include "app/net/OrderListeningAPI.h"
#include "app/net/OtherAPI.h"
#include "app/ui/Utility.h"
#include "dispatch/BroadcastOrder.h"
#include "dispatch/NewScreen.h"
#include "dispatch/PopOutNotice.h"
#include "dispatch/ReceivedOrdersCell.h"
#include "dispatch/ReplyValues.h"
#include "dispatch/VLListeningPassengerCell.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"

using platform::Notification;
using platform::UserDefaults;
using platform::Value;
using platform::ui::AlertView;
using platform::ui::Connections;
using platform::ui::Control;
using platform::ui::IndexPath;
using platform::ui::TableView;
using platform::ui::TableViewCell;

namespace {

// The "is_approved" value of an approved driver; any other value means the driver is not approved.
constexpr std::int64_t kApproved = 1;
// Order types as routeOwnOrder reads them from order_type; orders of any other type are never
// routed.
constexpr std::int64_t kFreightOrder = 1;
constexpr std::int64_t kRewardOrder = 10;
constexpr const char* kAlertTitle = "提示";
constexpr const char* kCancelTitle = "取消";
constexpr const char* kConfirmTitle = "确定";
constexpr const char* kNotApprovedMessage =
    "您的信息尚未完善，填写信息，审核通过就可以接单了，现在去填写？";
// The class name NewScreen pushes when the driver confirms the not-approved alert.
constexpr const char* kProfileClass = "VLProfileViewController";

}  // namespace

std::shared_ptr<ListeningOrderVC> ListeningOrderVC::create() {
  // The pieces are wired only once the screen is held by a shared_ptr, so weak references to it
  // can be formed.
  auto screen = std::shared_ptr<ListeningOrderVC>(new ListeningOrderVC());
  screen->wirePieces();
  return screen;
}

void ListeningOrderVC::wirePieces() {
  // The poll gets a weak reference to the screen and reports through two callbacks: the listed
  // orders, and the id of the driver's own order.
  poll_ = OrderPoll::create(platform::weakFrom(*this));
  poll_->ordersListed = platform::bindWeak(*this, &ListeningOrderVC::showOrders);
  poll_->ownOrderNamed = platform::bindWeak(*this, &ListeningOrderVC::myOrderjumpPageWithOrderid);
  // The switch's on and off turns resume and park the poll together with the location report.
  duty_switch_->wentOnDuty = platform::bindWeak(*this, &ListeningOrderVC::resumeTimer);
  duty_switch_->wentOffDuty = platform::bindWeak(*this, &ListeningOrderVC::pauseTimer);
  side_menu_->onLogOut = platform::bindWeak(*this, &ListeningOrderVC::logOutClick);
}

void ListeningOrderVC::declareConnections(Connections& c) {
  c.outlet("receivedOrderTableView", received_order_table_view_);
  c.outlet("startReceivingBtn", start_receiving_btn_);
  c.outlet("stopReceivingBtn", stop_receiving_btn_);
  c.outlet("spinImage", spin_image_);
  c.outlet("sideMenuTableView", side_menu_table_view_);
  c.outlet("blurView", blur_view_);
  c.outlet("popOutView", pop_out_view_);
  c.outlet("popOutImage", pop_out_image_);
  c.outlet("centerContainer", center_container_);
  c.outlet("topView", top_view_);
  c.outlet("bottomView", bottom_view_);
  c.outlet("popOutBtn", pop_out_btn_);
  c.outlet("sideMenuBtn", side_menu_btn_);
  c.action("startReceivingClick:", &ListeningOrderVC::startReceivingClick);
  c.action("stopReceivingClick:", &ListeningOrderVC::stopReceivingClick);
  c.action("showSideMenu:", &ListeningOrderVC::showSideMenu);
  c.action("checkPopOutClick:", &ListeningOrderVC::checkPopOutClick);
  c.action("closePopOutView:", &ListeningOrderVC::closePopOutView);
}

// ---- Appearance

void ListeningOrderVC::viewDidLoad() {
  BaseVC::viewDidLoad();
  // Attached here, once the outlets are connected, so the stop button's frame the switch keeps is
  // the one from the layout.
  duty_switch_->attach(start_receiving_btn_.lock(), stop_receiving_btn_.lock(), spin_image_.lock());
  // For an unapproved driver this only disables the start button and alerts: there is no poll, no
  // switch check and no push observers.
  initTimerAndSchedule();
  order_array_.clear();
  // Taken after initTimerAndSchedule. resumeTimer and pauseTimer test it for null before use.
  background_runing_util_ = BackGroundRuningUtil::sharedManager();
  side_menu_->attach(shared_from_this(), side_menu_table_view_.lock(), blur_view_.lock());
  if (const auto table = received_order_table_view_.lock()) {
    table->setDataSource(platform::weakFrom(*this));
    table->setDelegate(platform::weakFrom(*this));
  }
  // Announcements are asked for on every load; whether one pops out is up to PopOutNotice.
  popNotification();
}

void ListeningOrderVC::viewWillAppear(bool animated) {
  BaseVC::viewWillAppear(animated);
  // Hidden on every appearance, not only on the first load.
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

// ---- Duty

bool ListeningOrderVC::isApproved() {
  // The stored object is read as an integer, so only a stored 1 counts as approved.
  return UserDefaults::standard().objectForKey("is_approved").integerValue() == kApproved;
}

bool ListeningOrderVC::isPassengerDriver() {
  return WalkerType::isPassengerCar(UserDefaults::standard().integerForKey("type"));
}

void ListeningOrderVC::initTimerAndSchedule() {
  if (!isApproved()) {
    // Disabling the start button keeps an unapproved driver from tapping on duty. The alert offers
    // the profile screen instead.
    if (const auto start = start_receiving_btn_.lock()) start->setUserInteractionEnabled(false);
    showNotApprovedAlert();
    return;
  }
  // Order of steps: the poll starts, then the switch is turned on, which checks with the server
  // and resumes the poll through wentOnDuty on success, and the observers come last.
  poll_->start();
  startReceivingClick();
  observePushes();
}

void ListeningOrderVC::observePushes() {
  using Handler = void (ListeningOrderVC::*)(const Notification&);
  // Each push name maps to one of three handlers, which is called with the notification as posted.
  const std::pair<const char*, Handler> handlers[] = {
      {"getBroadcastingOrders", &ListeningOrderVC::getBroadcastingOrders},
      {"beetedOrder", &ListeningOrderVC::beetedOrder},
      {"cancelOrderBeforeBothConfirmed", &ListeningOrderVC::cancelOrderBeforeBothConfirmed}};
  // The tokens are the screen's: its observers end with it.
  for (const auto& [name, handler] : handlers) {
    // Every call adds one more observer per name to observers_.
    observers_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        name, [this, handler = handler](const Notification& notification) {
          (this->*handler)(notification);
        }));
  }
}

void ListeningOrderVC::showNotApprovedAlert() {
  const auto alert = AlertView::create(kAlertTitle, kNotApprovedMessage, platform::weakFrom(*this),
                                       std::string(kCancelTitle), {kConfirmTitle});
  // The tag lets clickedButtonAtIndex tell this alert apart from any other the screen delegates.
  alert->setTag(kNotApprovedAlertTag);
  alert->show();
}

void ListeningOrderVC::startReceivingClick() {
  // Checked on every tap as well as at load, rereading "is_approved" from the defaults each time.
  if (!isApproved()) {
    showNotApprovedAlert();
    return;
  }
  duty_switch_->switchOn();
}

void ListeningOrderVC::resumeTimer() {
  if (background_runing_util_) background_runing_util_->resumeReporting();
  poll_->resume();
}

void ListeningOrderVC::pauseTimer() {
  poll_->park();
  // Parking clears the list and redraws, so no offered order stays on screen while off duty.
  if (background_runing_util_) background_runing_util_->stopReporting();
  order_array_.clear();
  reloadOrders();
}

// ---- The poll's list

void ListeningOrderVC::showOrders(const std::vector<std::shared_ptr<Order>>& orders) {
  // The poll's list replaces the shown one whole, dropping any pushed order it does not contain.
  order_array_ = orders;
  reloadOrders();
}

void ListeningOrderVC::reloadOrders() {
  if (const auto table = received_order_table_view_.lock()) table->reloadData();
}

// ---- The driver's own order

void ListeningOrderVC::myOrderjumpPageWithOrderid(const Value& orderId) {
  // A failed detail request is ignored, and the driver stays on this screen.
  OrderListeningAPI::orderDetailWithOrderID(
      orderId, platform::bindWeak(*this, &ListeningOrderVC::ownOrderArrived),
      [](const ReplyError&) {});
}

void ListeningOrderVC::ownOrderArrived(const std::shared_ptr<Order>& order) {
  if (!order) return;
  const auto walker = order->walker.objectAs<Walker>();
  // walkerId is filled from id so the walker check below reads it.
  if (walker) walker->walkerId = walker->id;
  // A detail that names its order only by "order_id" keeps it.
  if (!order->id.isNil()) order->setOrder_id(order->id);
  const Value walkerId = walker ? walker->walkerId : Value();
  // Without a walker the comparison uses an empty Value. Any mismatch means the order is not the
  // driver's, and nothing moves.
  if (walkerId.integerValue() != UserDefaults::standard().integerForKey("walker_id")) return;
  // One move is enough: a push and a poll, or two polls, may name the same order.
  if (routed_) return;
  // routed_ is set only when a rule fits, so an order in a state no rule covers lets a later reply
  // try again.
  routed_ = routeOwnOrder(order);
}

bool ListeningOrderVC::routeOwnOrder(const std::shared_ptr<Order>& order) {
  using Jump = void (*)(const OrderStatusSwitchManager::Screen&, const std::shared_ptr<Order>&);
  const std::int64_t type = order->order_type.integerValue();
  const OrderStatus status = OrderStatus::of(order.get());
  Jump jump = nullptr;
  // Example: type 10 with award_price 5 goes to the reward page, and with 0 to the no-money reward
  // page. Type 1 in progress goes to the in-progress screen, and type 1 finished to rating. Type 1
  // in any other status, and every other type, returns false with the poll still running.
  if (type == kRewardOrder) {
    jump = order->award_price.floatValue() > 0
               ? &OrderStatusSwitchManager::jumpToRewardPageWithVC
               : &OrderStatusSwitchManager::jumpToRewardNoMoneyWithVC;
  } else if (type == kFreightOrder && status.isInProgress()) {
    jump = &OrderStatusSwitchManager::jumpToInprogressfromView;
  } else if (type == kFreightOrder && status.isFinished()) {
    jump = &OrderStatusSwitchManager::jumpToRatingPageFromView;
  }
  if (jump == nullptr) return false;
  poll_->stop();
  jump(shared_from_this(), order);
  return true;
}

// ---- The push feed

void ListeningOrderVC::getBroadcastingOrders(const Notification& notification) {
  // A payload that BroadcastOrder cannot read yields null and is dropped.
  auto order = BroadcastOrder::orderWithPayload(notification.userInfo);
  if (!order) return;
  const std::int64_t id = order->order_id().integerValue();
  // Duplicates are matched by integer order id, and listed orders with a nil id never match, so a
  // push repeating a polled order is not added twice.
  const bool listed = std::ranges::any_of(order_array_, [id](const auto& shown) {
    return !shown->order_id().isNil() && shown->order_id().integerValue() == id;
  });
  if (listed) return;
  order_array_.push_back(std::move(order));
  reloadOrders();
}

void ListeningOrderVC::beetedOrder(const Notification& notification) {
  const Value& orderId = notification.userInfo["order_id"];
  // Only an id that orderIdOf can read and that is positive asks for the detail; the original
  // Value is passed on unchanged.
  const std::optional<std::int64_t> id = ReplyValues::orderIdOf(orderId);
  if (id && *id > 0) myOrderjumpPageWithOrderid(orderId);
}

void ListeningOrderVC::cancelOrderBeforeBothConfirmed(const Notification& notification) {
  const std::optional<std::int64_t> id = ReplyValues::orderIdOf(notification.userInfo["order_id"]);
  if (!id) return;
  // Searches from the end, so when ids repeat only the last matching card is removed.
  const auto last =
      std::find_if(order_array_.rbegin(), order_array_.rend(), [&id](const auto& order) {
        return !order->order_id().isNil() && order->order_id().integerValue() == *id;
      });
  // std::next(last).base() is the forward iterator of the same element. For example, with ids 4,
  // 7, 7 and id 7, the third card goes.
  if (last != order_array_.rend()) order_array_.erase(std::next(last).base());
  // The table reloads even when nothing was removed.
  reloadOrders();
}

// ---- The order table

std::int64_t ListeningOrderVC::numberOfRowsInSection(TableView& /*table*/,
                                                     std::int64_t /*section*/) {
  return static_cast<std::int64_t>(order_array_.size());
}

std::shared_ptr<TableViewCell> ListeningOrderVC::cellForRowAtIndexPath(TableView& table,
                                                                       const IndexPath& path) {
  const auto row = static_cast<std::size_t>(path.row);
  // A row past the end of order_array_ yields a null cell.
  if (row >= order_array_.size()) return nullptr;
  const std::shared_ptr<Order>& order = order_array_[row];
  // The driver type, reread from the defaults on each call, picks the card. Passenger cards come
  // from the cell's own factory; freight cards are dequeued by identifier.
  if (isPassengerDriver()) {
    auto card = VLListeningPassengerCell::cellWithTableView(table);
    if (!card) return nullptr;
    card->setGrabs(grabs_);
    card->setPassengerEntity(VLPassengerEntity::passengerWithOrder(order));
    card->delegate = platform::weakFrom(*this);
    return card;
  }
  auto card = std::dynamic_pointer_cast<ReceivedOrdersCell>(
      table.dequeueReusableCellWithIdentifier(ReceivedOrdersCell::kReuseIdentifier, path));
  if (!card) return nullptr;
  // A reused freight card is blanked, label by label, before the new order is set, so no text of
  // its previous order shows through.
  for (const auto& label :
       {card->ownerNameLabel(), card->fromAddressLabel(), card->toAddressLabel(),
        card->ownerRemarkLabel(), card->tranportationFeeLable(), card->tipFeeLable()}) {
    if (label) label->setText({});
  }
  card->setGrabs(grabs_);
  card->invalidateTimer();
  card->order = order;
  // On the reused card, the timer is invalidated and the new order set before destroy and then
  // initInfo run.
  card->destroy();
  card->initInfo();
  return card;
}

double ListeningOrderVC::heightForRowAtIndexPath(TableView& /*table*/, const IndexPath& /*path*/) {
  // Must agree with cellForRowAtIndexPath's card choice; both read the driver type the same way.
  return isPassengerDriver() ? VLListeningPassengerCell::rowHeight() : kFreightRowHeight;
}

void ListeningOrderVC::didSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
  // Selection only flashes; tapping a row opens nothing.
  table.deselectRowAtIndexPath(path, true);
}

void ListeningOrderVC::listeningPassengerDidActionClick(VLListeningPassengerCell& /*cell*/) {
  // A passenger card's action pushes the passenger progress screen by class name, whatever the
  // card's order.
  NewScreen::pushFrom(*this, OrderStatusSwitchManager::kPassengerProgressClass);
}

// ---- Alerts

void ListeningOrderVC::clickedButtonAtIndex(AlertView& alert, int buttonIndex) {
  // Only index 1, the one button after cancel, opens the profile screen; cancel just closes the
  // alert.
  if (alert.tag() == kNotApprovedAlertTag && buttonIndex == 1) {
    NewScreen::pushFrom(*this, kProfileClass);
  }
}

// ---- The side menu

void ListeningOrderVC::logOutClick(Control& sender) {
  // The row stops taking touches first, so a second tap cannot start a second log-out.
  sender.setUserInteractionEnabled(false);
  poll_->stop();
  OrderStatusSwitchManager::jumpToHomeWithVC(shared_from_this());
}

// ---- The pop-out notice

void ListeningOrderVC::popNotification() {
  OtherAPI::getAnnouncementWithSuccessBlock(
      platform::bindWeak(*this, &ListeningOrderVC::noticesArrived), [](const ReplyError&) {});
}

void ListeningOrderVC::noticesArrived(const std::vector<std::shared_ptr<Announcement>>& notices) {
  for (const std::shared_ptr<Announcement>& notice : notices) {
    // Every announcement that PopOutNotice allows is checked. Several may reach showPopOut, and
    // whichever arrives last stays shown.
    if (PopOutNotice::mayPopOut(*notice)) checkIfNeedsPopOut(notice);
  }
}

void ListeningOrderVC::checkIfNeedsPopOut(const std::shared_ptr<Announcement>& announcement) {
  PopOutNotice::checkIfNeedsPopOut(announcement,
                                   platform::bindWeak(*this, &ListeningOrderVC::showPopOut));
}

void ListeningOrderVC::showPopOut(const std::shared_ptr<Announcement>& announcement,
                                  const std::shared_ptr<platform::ui::Image>& picture) {
  // The picture is set before the notice is shown and raised above its sibling views.
  if (const auto image = pop_out_image_.lock()) image->setImage(picture);
  if (const auto notice = pop_out_view_.lock()) {
    notice->setHidden(false);
    view()->bringSubviewToFront(notice);
  }
  // Kept for checkPopOutClick, which hands it to the announcement page.
  announcement_ = announcement;
}

void ListeningOrderVC::checkPopOutClick() {
  // The notice hides before the page is looked up, so a page that cannot be made still closes it.
  closePopOutView();
  const auto page = Utility::controllerWithIdentifier(kAnnouncementPage);
  if (!page) return;
  AnnouncementScreen::hand(page, announcement_);
  presentViewController(page, true);
}

void ListeningOrderVC::closePopOutView() {
  // Only hides the notice; announcement_ is kept.
  if (const auto notice = pop_out_view_.lock()) notice->setHidden(true);
}
