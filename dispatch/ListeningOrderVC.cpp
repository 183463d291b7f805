#include "dispatch/ListeningOrderVC.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "app/AnnouncementScreen.h"
#include "app/ExpiredLogin.h"
#include "app/FromPageScreen.h"
#include "app/OrderStatusSwitchManager.h"
#include "app/location/VLBaseLocationManager.h"
#include "app/model/OrderStatus.h"
#include "app/model/VLPassengerEntity.h"
#include "app/model/Walker.h"
#include "app/model/WalkerType.h"
#include "app/net/OrderListeningAPI.h"
#include "app/net/OtherAPI.h"
#include "app/ui/KeyWindowRootView.h"
#include "app/ui/Utility.h"
#include "dispatch/BroadcastOrder.h"
#include "dispatch/OrderTime.h"
#include "dispatch/PopOutNotice.h"
#include "dispatch/ReceivedOrdersCell.h"
#include "dispatch/ReplyValues.h"
#include "dispatch/VLListeningPassengerCell.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextAlignment.h"

using platform::Dictionary;
using platform::Notification;
using platform::UserDefaults;
using platform::Value;
using platform::ui::AlertView;
using platform::ui::Connections;
using platform::ui::Control;
using platform::ui::ControlState;
using platform::ui::GestureRecognizer;
using platform::ui::IndexPath;
using platform::ui::NavigationController;
using platform::ui::Rect;
using platform::ui::TableView;
using platform::ui::TableViewCell;
using platform::ui::View;

namespace {

constexpr std::int64_t kOnDuty = 1;
constexpr std::int64_t kApproved = 1;
constexpr std::int64_t kFreightOrder = 1;
constexpr std::int64_t kRewardOrder = 10;
constexpr const char* kAlertTitle = "提示";
constexpr const char* kCancelTitle = "取消";
constexpr const char* kConfirmTitle = "确定";
constexpr const char* kNotApprovedMessage =
    "您的信息尚未完善，填写信息，审核通过就可以接单了，现在去填写？";
constexpr const char* kStateUnknownMessage = "基于网络传输问题，您的状态无法获取，请检查网络！";
constexpr const char* kToggleFailedTitle = "发车状态更改失败";
constexpr const char* kProfileClass = "VLProfileViewController";

// The spin of the on-duty switch: a full turn every 2 s, without end.
platform::ui::LayerAnimation spin() {
  return {.keyPath = "transform.rotation.z",
          .fromValue = 0,
          .toValue = 2 * std::numbers::pi,
          .duration = ListeningOrderVC::kSpinSeconds,
          .repeatCount = platform::ui::kRepeatForever,
          .removedOnCompletion = false,
          .timingFunction = platform::ui::TimingFunction::EaseOut,
          .fillMode = platform::ui::FillMode::Forwards};
}

}  // namespace

std::shared_ptr<ListeningOrderVC> ListeningOrderVC::create() {
  return std::shared_ptr<ListeningOrderVC>(new ListeningOrderVC());
}

std::shared_ptr<ListeningOrderVC> ListeningOrderVC::self() {
  return std::static_pointer_cast<ListeningOrderVC>(shared_from_this());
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
  const auto start = start_receiving_btn_.lock();
  if (const auto stop = stop_receiving_btn_.lock()) {
    origin_frame_ = stop->frame();
    // The stop button waits under the start button until the driver goes on duty.
    if (start) stop->setFrame(start->frame());
  }
  if (start) start->titleLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
  initTimerAndSchedule();
  order_array_.clear();
  background_runing_util_ = BackGroundRuningUtil::sharedManager();
  setUpSideMenu();
  if (const auto table = received_order_table_view_.lock()) {
    table->setDataSource(self());
    table->setDelegate(self());
  }
  popNotification();
  installMenuGestures();
}

void ListeningOrderVC::viewWillAppear(bool animated) {
  BaseVC::viewWillAppear(animated);
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

// ---- Duty

bool ListeningOrderVC::isApproved() const {
  return UserDefaults::standard().objectForKey("is_approved").integerValue() == kApproved;
}

bool ListeningOrderVC::isPassengerDriver() {
  return WalkerType::isPassengerCar(UserDefaults::standard().integerForKey("type"));
}

void ListeningOrderVC::initTimerAndSchedule() {
  if (!isApproved()) {
    if (const auto start = start_receiving_btn_.lock()) start->setUserInteractionEnabled(false);
    showNotApprovedAlert();
    return;
  }
  // The timer holds the screen: a screen that polls stays alive until its poll is stopped.
  ask_for_order_timer_ =
      platform::Timer::repeating(kPollInterval, platform::RunLoopMode::Default,
                                 [screen = self()] { screen->askingForOrders(); });
  startReceivingClick();
  observePushes();
}

void ListeningOrderVC::observePushes() {
  using Handler = void (ListeningOrderVC::*)(const Notification&);
  const std::pair<const char*, Handler> handlers[] = {
      {"getBroadcastingOrders", &ListeningOrderVC::getBroadcastingOrders},
      {"beetedOrder", &ListeningOrderVC::beetedOrder},
      {"cancelOrderBeforeBothConfirmed", &ListeningOrderVC::cancelOrderBeforeBothConfirmed}};
  const std::weak_ptr<ListeningOrderVC> weak = self();
  for (const auto& [name, handler] : handlers) {
    observers_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        name, [weak, handler = handler](const Notification& notification) {
          if (const auto screen = weak.lock()) ((*screen).*handler)(notification);
        }));
  }
}

void ListeningOrderVC::showAlert(std::string title, std::string message, std::int64_t tag,
                                 std::vector<std::string> others) {
  const auto alert = AlertView::create(std::move(title), std::move(message), self(),
                                       std::string(kCancelTitle), std::move(others));
  alert->setTag(tag);
  alert->show();
}

void ListeningOrderVC::showNotApprovedAlert() {
  showAlert(kAlertTitle, kNotApprovedMessage, kNotApprovedAlertTag, {kConfirmTitle});
}

void ListeningOrderVC::showStateUnknownAlert() {
  showAlert(kAlertTitle, kStateUnknownMessage);
}

void ListeningOrderVC::showToggleFailedAlert(const std::string& error) {
  showAlert(kToggleFailedTitle, error);
}

void ListeningOrderVC::startReceivingClick() {
  if (!isApproved()) {
    showNotApprovedAlert();
    return;
  }
  checkState([this](std::int64_t isActive) {
    if (isActive != kOnDuty) switchONWorkState();
    // Without waiting for the flip's answer.
    startRotate();
  });
}

void ListeningOrderVC::stopReceivingClick() {
  checkState([this](std::int64_t isActive) {
    if (isActive == kOnDuty) switchONWorkState();
    stopRotate();
  });
}

void ListeningOrderVC::checkState(std::function<void(std::int64_t isActive)> arrived) {
  const std::uint64_t check = ++state_check_;
  OrderListeningAPI::checkIFActiveWithSuccessBlock(
      platform::bindWeak(*this, &ListeningOrderVC::stateChecked, check, std::move(arrived)),
      platform::bindWeak(*this, &ListeningOrderVC::stateUnknown, check));
}

void ListeningOrderVC::stateChecked(std::uint64_t check,
                                    const std::function<void(std::int64_t isActive)>& arrived,
                                    const DutyState& state) {
  if (check != state_check_) return;
  const std::int64_t isActive = state.is_active.integerValue();
  UserDefaults::standard().setInteger(isActive, "is_active");
  arrived(isActive);
}

void ListeningOrderVC::stateUnknown(std::uint64_t check, const ReplyError& /*error*/) {
  if (check == state_check_) showStateUnknownAlert();
}

void ListeningOrderVC::switchONWorkState() {
  OrderListeningAPI::changeOnworkStateWithSuccessBlock(
      platform::bindWeak(*this, &ListeningOrderVC::toggleArrived),
      platform::bindWeak(*this, &ListeningOrderVC::toggleRefused));
}

void ListeningOrderVC::toggleArrived(const DutyState& state) {
  // Stored as the server sent it; a value that is no number keeps the one stored before.
  if (ReplyValues::isNumeric(state.is_active)) {
    UserDefaults::standard().setObject(state.is_active, "is_active");
  }
}

void ListeningOrderVC::toggleRefused(const ReplyError& error) {
  showToggleFailedAlert(error.text);
}

void ListeningOrderVC::startRotate() {
  if (animating_) return;
  resumeTimer();
  animating_ = true;
  slideStopButton(origin_frame_, kStopButtonHiddenAlpha, 1.0, {});
  if (const auto start = start_receiving_btn_.lock())
    start->setTitle(kOnDutyTitle, ControlState::Normal);
  if (const auto spinner = spin_image_.lock()) {
    spinner->setImage(platform::ui::Image::named(kSpinningImage));
    spinner->layer().addAnimation(spin(), kSpinAnimationKey);
  }
}

void ListeningOrderVC::stopRotate() {
  if (!animating_) return;
  pauseTimer();
  animating_ = false;
  const auto start = start_receiving_btn_.lock();
  const std::weak_ptr<ListeningOrderVC> weak = self();
  slideStopButton(start ? start->frame() : origin_frame_, 1.0, kStopButtonHiddenAlpha, [weak] {
    // A tap on duty during the slide keeps the on-duty look.
    const auto screen = weak.lock();
    if (screen && !screen->animating_) screen->showOffDutyLook();
  });
}

void ListeningOrderVC::slideStopButton(const Rect& frame, double fromAlpha, double toAlpha,
                                       std::function<void()> completion) {
  const auto stop = stop_receiving_btn_.lock();
  if (stop) stop->setAlpha(fromAlpha);
  View::animate(
      kSwitchSlideSeconds,
      [stop, frame, toAlpha] {
        if (!stop) return;
        stop->setFrame(frame);
        stop->setAlpha(toAlpha);
      },
      [completion = std::move(completion)](bool) {
        if (completion) completion();
      });
}

void ListeningOrderVC::showOffDutyLook() {
  if (const auto spinner = spin_image_.lock()) {
    spinner->layer().removeAnimation(kSpinAnimationKey);
    spinner->setImage(platform::ui::Image::named(kStillImage));
    spinner->setTransform({});
  }
  if (const auto start = start_receiving_btn_.lock()) {
    start->setTitle(kOffDutyTitle, ControlState::Normal);
  }
}

void ListeningOrderVC::resumeTimer() {
  if (background_runing_util_) background_runing_util_->resumeReporting();
  if (ask_for_order_timer_ && ask_for_order_timer_->isValid()) {
    ask_for_order_timer_->setFireDate(platform::RunLoop::main().now());
  }
}

void ListeningOrderVC::pauseTimer() {
  if (ask_for_order_timer_) ask_for_order_timer_->setFireDate(platform::kDistantFuture);
  ++poll_generation_;
  if (background_runing_util_) background_runing_util_->stopReporting();
  order_array_.clear();
  reloadOrders();
}

// ---- The poll

bool ListeningOrderVC::isInWindowStack() const {
  const auto window = applicationWindow();
  const auto navigation = std::dynamic_pointer_cast<NavigationController>(
      window ? window->rootViewController() : nullptr);
  if (!navigation) return false;
  const auto& stack = navigation->viewControllers();
  return std::ranges::any_of(stack, [this](const auto& screen) { return screen.get() == this; });
}

void ListeningOrderVC::stopPoll() {
  ask_for_order_timer_.reset();
  ++poll_generation_;
}

// The generation moves on whenever the poll is parked (off duty) or stopped (log-out, a route, an
// expired login), so one comparison says the driver is still on duty for the poll that was sent.
bool ListeningOrderVC::isCurrentPoll(std::uint64_t generation) const {
  return generation == poll_generation_ && isInWindowStack();
}

void ListeningOrderVC::askingForOrders() {
  // A screen that is no longer shown has no business polling, and the timer keeps it alive.
  if (!isInWindowStack()) {
    stopPoll();
    return;
  }
  if (const auto manager = VLBaseLocationManager::sharedInstance())
    manager->startUpdatingLocation();
  // A reply to a poll that has ended since (off duty, logged out, routed away) is dropped whole:
  // it would list and read out orders nobody asked for, or route a driver who has left.
  const std::uint64_t generation = poll_generation_;
  OrderListeningAPI::availableOrderWithSuccessBlock(
      platform::bindWeak(*this, &ListeningOrderVC::pollArrived, generation),
      platform::bindWeak(*this, &ListeningOrderVC::pollRefused, generation));
}

void ListeningOrderVC::pollArrived(std::uint64_t generation, const AvailableOrders& orders) {
  if (!isCurrentPoll(generation)) return;
  Dictionary listed;
  for (const std::shared_ptr<Order>& order : orders.offered) {
    // An order without an id can be neither keyed nor grabbed.
    if (order->order_id().isNil()) continue;
    if (OrderTime::createTimeSinceNow(order->order_start_time) > OrderTime::kOpenSeconds) continue;
    const std::string key = ReplyValues::idKey(order->order_id().integerValue());
    listed.set(key, Value(order));
    if (background_runing_util_) {
      background_runing_util_->addOrderToHasReadedOrderDictionaryWithKey(key, order);
    }
  }
  order_array_ = dictionaryToArray(listed);
  reloadOrders();
  const platform::List& yours = orders.own.list();
  if (!yours.empty() && ReplyValues::orderIdOf(yours.front())) {
    myOrderjumpPageWithOrderid(yours.front());
  }
}

void ListeningOrderVC::pollRefused(std::uint64_t generation, const ReplyError& error) {
  if (!isCurrentPoll(generation) || !error.isLoginExpired()) return;
  stopPoll();
  if (login_expired_alert_shown_) return;
  login_expired_alert_shown_ = true;
  ExpiredLogin::showAlert();
}

std::vector<std::shared_ptr<Order>> ListeningOrderVC::dictionaryToArray(const Dictionary& orders) {
  std::vector<std::shared_ptr<Order>> values;
  values.reserve(orders.size());
  for (const auto& [key, value] : orders) {
    if (auto order = value.objectAs<Order>()) values.push_back(std::move(order));
  }
  return values;
}

void ListeningOrderVC::reloadOrders() {
  if (const auto table = received_order_table_view_.lock()) table->reloadData();
}

// ---- The driver's own order

void ListeningOrderVC::myOrderjumpPageWithOrderid(const Value& orderId) {
  OrderListeningAPI::orderDetailWithOrderID(
      orderId, platform::bindWeak(*this, &ListeningOrderVC::ownOrderArrived),
      [](const ReplyError&) {});
}

void ListeningOrderVC::ownOrderArrived(const std::shared_ptr<Order>& order) {
  if (!order) return;
  const auto walker = order->walker.objectAs<Walker>();
  if (walker) walker->walkerId = walker->id;
  // A detail that names its order only by "order_id" keeps it.
  if (!order->id.isNil()) order->setOrder_id(order->id);
  const Value walkerId = walker ? walker->walkerId : Value();
  if (walkerId.integerValue() != UserDefaults::standard().integerForKey("walker_id")) return;
  // One move is enough: a push and a poll, or two polls, may name the same order.
  if (routed_) return;
  routed_ = routeOwnOrder(order);
}

bool ListeningOrderVC::routeOwnOrder(const std::shared_ptr<Order>& order) {
  using Jump = void (*)(const OrderStatusSwitchManager::Screen&, const std::shared_ptr<Order>&);
  const std::int64_t type = order->order_type.integerValue();
  const OrderStatus status = OrderStatus::of(order.get());
  Jump jump = nullptr;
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
  stopPoll();
  jump(self(), order);
  return true;
}

// ---- The push feed

void ListeningOrderVC::getBroadcastingOrders(const Notification& notification) {
  auto order = BroadcastOrder::orderWithPayload(notification.userInfo);
  if (!order) return;
  const std::int64_t id = order->order_id().integerValue();
  const bool listed = std::ranges::any_of(order_array_, [id](const auto& shown) {
    return !shown->order_id().isNil() && shown->order_id().integerValue() == id;
  });
  if (listed) return;
  order_array_.push_back(std::move(order));
  reloadOrders();
}

void ListeningOrderVC::beetedOrder(const Notification& notification) {
  const Value& orderId = notification.userInfo["order_id"];
  const std::optional<std::int64_t> id = ReplyValues::orderIdOf(orderId);
  if (id && *id > 0) myOrderjumpPageWithOrderid(orderId);
}

void ListeningOrderVC::cancelOrderBeforeBothConfirmed(const Notification& notification) {
  const std::optional<std::int64_t> id = ReplyValues::orderIdOf(notification.userInfo["order_id"]);
  if (!id) return;
  const auto last =
      std::find_if(order_array_.rbegin(), order_array_.rend(), [&id](const auto& order) {
        return !order->order_id().isNil() && order->order_id().integerValue() == *id;
      });
  if (last != order_array_.rend()) order_array_.erase(std::next(last).base());
  reloadOrders();
}

// ---- The order table

std::int64_t ListeningOrderVC::numberOfRowsInSection(TableView& table, std::int64_t /*section*/) {
  if (&table == side_menu_table_view_.lock().get()) return SideMenuRows::kRowCount;
  if (&table != received_order_table_view_.lock().get()) return 0;
  return static_cast<std::int64_t>(order_array_.size());
}

std::shared_ptr<TableViewCell> ListeningOrderVC::cellForRowAtIndexPath(TableView& table,
                                                                       const IndexPath& path) {
  if (&table == side_menu_table_view_.lock().get()) {
    const std::weak_ptr<ListeningOrderVC> weak = self();
    return SideMenuRows::cellForRow(table, path, this, [weak](Control& sender) {
      if (const auto screen = weak.lock()) screen->logOutClick(sender);
    });
  }
  const auto row = static_cast<std::size_t>(path.row);
  if (row >= order_array_.size()) return nullptr;
  const std::shared_ptr<Order>& order = order_array_[row];
  if (isPassengerDriver()) {
    auto card = VLListeningPassengerCell::cellWithTableView(table);
    if (!card) return nullptr;
    card->setGrabs(grabs_);
    card->setPassengerEntity(VLPassengerEntity::passengerWithOrder(order));
    card->delegate = self();
    return card;
  }
  auto card = std::dynamic_pointer_cast<ReceivedOrdersCell>(
      table.dequeueReusableCellWithIdentifier(ReceivedOrdersCell::kReuseIdentifier, path));
  if (!card) return nullptr;
  for (const auto& label :
       {card->ownerNameLabel(), card->fromAddressLabel(), card->toAddressLabel(),
        card->ownerRemarkLabel(), card->tranportationFeeLable(), card->tipFeeLable()}) {
    if (label) label->setText({});
  }
  card->setGrabs(grabs_);
  card->invalidateTimer();
  card->order = order;
  card->destroy();
  card->initInfo();
  return card;
}

double ListeningOrderVC::heightForRowAtIndexPath(TableView& table, const IndexPath& path) {
  if (&table == side_menu_table_view_.lock().get()) return SideMenuRows::heightForRow(path.row);
  return isPassengerDriver() ? VLListeningPassengerCell::rowHeight() : kFreightRowHeight;
}

void ListeningOrderVC::didSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
  if (&table == side_menu_table_view_.lock().get()) {
    menuRowSelected(table, path);
    return;
  }
  table.deselectRowAtIndexPath(path, true);
}

void ListeningOrderVC::listeningPassengerDidActionClick(VLListeningPassengerCell& /*cell*/) {
  pushScreen(OrderStatusSwitchManager::kPassengerProgressClass);
}

// ---- Alerts

void ListeningOrderVC::clickedButtonAtIndex(AlertView& alert, int buttonIndex) {
  if (alert.tag() == kNotApprovedAlertTag && buttonIndex == 1) pushScreen(kProfileClass);
}

void ListeningOrderVC::pushScreen(std::string_view className) {
  const auto navigation = navigationController();
  const auto screen = platform::ui::ClassRegistry::makeViewController(className);
  if (navigation && screen) navigation->pushViewController(screen, true);
}

// ---- The side menu

void ListeningOrderVC::setUpSideMenu() {
  const auto menu = side_menu_table_view_.lock();
  if (menu) {
    menu->setDataSource(self());
    menu->setDelegate(self());
  }
  side_menu_.attach(menu, blur_view_.lock());
}

void ListeningOrderVC::installMenuGestures() {
  const std::weak_ptr<ListeningOrderVC> weak = self();
  const auto drag = [weak](GestureRecognizer& gesture) {
    if (const auto screen = weak.lock()) screen->panGestureAction(gesture);
  };
  const auto addPan = [this, &drag](const std::shared_ptr<View>& view,
                                    std::shared_ptr<platform::ui::PanGestureRecognizer> pan,
                                    bool delegated) {
    if (!view) return;
    pan->addTarget(this, "panGestureAction:", drag);
    if (delegated) pan->setDelegate(self());
    view->addGestureRecognizer(pan);
  };
  addPan(side_menu_table_view_.lock(), platform::ui::PanGestureRecognizer::create(), false);
  addPan(view(), platform::ui::ScreenEdgePanGestureRecognizer::create(platform::ui::RectEdge::Left),
         true);
  const auto veil = blur_view_.lock();
  if (!veil) return;
  veil->setUserInteractionEnabled(true);
  addPan(veil, platform::ui::PanGestureRecognizer::create(), true);
  const auto tap = platform::ui::TapGestureRecognizer::create();
  tap->addTarget(this, "tapGestureAction:", [weak](GestureRecognizer&) {
    if (const auto screen = weak.lock()) screen->tapGestureAction();
  });
  veil->addGestureRecognizer(tap);
}

void ListeningOrderVC::showMenuTableView() {
  if (sideMenuState() == SideMenuDrawer::kClosed) setSideMenuState(SideMenuDrawer::kOpen);
}

void ListeningOrderVC::panGestureAction(GestureRecognizer& gesture) {
  side_menu_.drag(gesture.state(), gesture.locationInView(view().get()).x);
}

void ListeningOrderVC::menuRowSelected(TableView& menu, const IndexPath& path) {
  if (const auto selected = menu.indexPathForSelectedRow()) {
    menu.deselectRowAtIndexPath(*selected, true);
  }
  // The header and the log-out row open nothing; the menu stays as it is either way.
  if (const SideMenuRows::Entry* entry = SideMenuRows::entryAt(path.row)) openMenuEntry(*entry);
}

void ListeningOrderVC::openMenuEntry(const SideMenuRows::Entry& entry) {
  if (entry.opening == SideMenuRows::Opening::PushedClass) {
    pushScreen(entry.screen);
    return;
  }
  const auto screen = Utility::controllerWithIdentifier(entry.screen);
  if (!screen) return;
  if (entry.fromPage != 0) FromPageScreen::hand(screen, entry.fromPage);
  presentViewController(screen, true);
}

void ListeningOrderVC::logOutClick(Control& sender) {
  sender.setUserInteractionEnabled(false);
  stopPoll();
  OrderStatusSwitchManager::jumpToHomeWithVC(self());
}

// ---- The pop-out notice

void ListeningOrderVC::popNotification() {
  OtherAPI::getAnnouncementWithSuccessBlock(
      platform::bindWeak(*this, &ListeningOrderVC::noticesArrived), [](const ReplyError&) {});
}

void ListeningOrderVC::noticesArrived(const std::vector<std::shared_ptr<Announcement>>& notices) {
  for (const std::shared_ptr<Announcement>& notice : notices) {
    if (PopOutNotice::mayPopOut(*notice)) checkIfNeedsPopOut(notice);
  }
}

void ListeningOrderVC::checkIfNeedsPopOut(const std::shared_ptr<Announcement>& announcement) {
  const std::weak_ptr<ListeningOrderVC> weak = self();
  PopOutNotice::checkIfNeedsPopOut(announcement,
                                   [weak](const std::shared_ptr<Announcement>& shown,
                                          const std::shared_ptr<platform::ui::Image>& picture) {
                                     if (const auto screen = weak.lock())
                                       screen->showPopOut(shown, picture);
                                   });
}

void ListeningOrderVC::showPopOut(const std::shared_ptr<Announcement>& announcement,
                                  const std::shared_ptr<platform::ui::Image>& picture) {
  if (const auto image = pop_out_image_.lock()) image->setImage(picture);
  if (const auto notice = pop_out_view_.lock()) {
    notice->setHidden(false);
    view()->bringSubviewToFront(notice);
  }
  announcement_ = announcement;
}

void ListeningOrderVC::checkPopOutClick() {
  closePopOutView();
  const auto page = Utility::controllerWithIdentifier(kAnnouncementPage);
  if (!page) return;
  AnnouncementScreen::hand(page, announcement_);
  presentViewController(page, true);
}

void ListeningOrderVC::closePopOutView() {
  if (const auto notice = pop_out_view_.lock()) notice->setHidden(true);
}
