#include "trip/OrderProgressVC.h"

#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/OrderStatusSwitchManager.h"
#include "app/location/BackGroundRuningUtil.h"
#include "app/location/ReuseAnnotation.h"
#include "app/model/Bill.h"
#include "app/model/Coordinate.h"
#include "app/model/Owner.h"
#include "app/net/AFNHelper.h"
#include "app/net/OrderListeningAPI.h"
#include "app/net/OrderProgressAPI.h"
#include "app/net/VLNetworkManager.h"
#include "app/ui/CRBoostView.h"
#include "app/ui/KeyWindowRootView.h"
#include "platform/foundation/Bundle.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "trip/OrderStops.h"
#include "trip/PhoneCall.h"
#include "trip/VLOrderInProgressStopsCell_address.h"
#include "trip/VLOrderInProgressStopsCell_finalPrice.h"

using platform::Dictionary;
using platform::Notification;
using platform::NotificationCenter;
using platform::RunLoopMode;
using platform::Timer;
using platform::Value;
using MapCoordinate = platform::map::Coordinate;
using platform::ui::AlertView;
using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::IndexPath;
using platform::ui::Label;
using platform::ui::ProgressHUD;
using platform::ui::TableView;
using platform::ui::TableViewCell;
using platform::ui::View;
namespace geometry = CRBoost::view;

namespace {

constexpr const char* kRequestingText = "请求中...";
constexpr const char* kClickFailedText = "点击失败";
constexpr const char* kOrderCancelledText = "订单已取消";
constexpr const char* kCancelFailedText = "取消订单不成功！";
constexpr const char* kLoginExpiredText = "登陆失效，请重新登陆";
constexpr const char* kNetworkAlertTitle = "网路状态";
constexpr const char* kNetworkAlertText = "网络繁忙，请稍后再试.";
constexpr const char* kCancelReasonTitle = "取消理由(必填)";
constexpr const char* kOwnerCancelledTitle = "货主已经取消订单";
constexpr const char* kReasonPrefix = "理由：";
// Shown when the owner gave no reason.
constexpr const char* kNoReasonText = "未说明";
constexpr const char* kStopLineTitle = "途径:";

constexpr const char* kStartImage = "start";
constexpr const char* kEndImage = "end";
constexpr const char* kDriverImage = "map_driver_icon";
constexpr const char* kDefaultPortraitImage = "default_user";
constexpr const char* kOwnerPhoneImage = "driverphone";
constexpr const char* kFirstStopIcon = "address_start";
constexpr const char* kLastStopIcon = "address_distance";
constexpr const char* kMiddleStopIcon = "address_way";
constexpr const char* kDeliveredIcon = "withdraw_status";
constexpr const char* kUndeliveredIcon = "task_1";
constexpr const char* kMarkerReuseIdentifier = "reuseAnnotation";

constexpr double kCornerRadius = 5.0;
constexpr double kBarButtonSide = 30;
constexpr double kPortraitRadius = 15.0;
// A shorter portrait address is no address, and gives no portrait button.
constexpr std::size_t kPortraitAddressMinLength = 6;
constexpr double kStopsTableHeightPerStop = 32;
constexpr double kStopsTableBaseHeight = 64;
constexpr double kStopLineHeight = 26;
constexpr double kStopTitleWidth = 48;
constexpr double kStopAddressX = 58;
constexpr double kStopTitleFontSize = 12;
constexpr double kStopAddressFontSize = 13;
constexpr Color kStopAddressColor = Color::fromRGB(0xC05B22);
constexpr platform::TimeInterval kFadeSeconds = 0.5;
constexpr platform::TimeInterval kStartOverlaySeconds = 1.5;
constexpr platform::TimeInterval kCancelledOverlaySeconds = 2.0;

// The text a label shows for a value: nothing for none.
std::string shown(const Value& value) {
  return value.isNil() ? std::string() : value.description();
}

bool isLoginExpired(const std::string& error) {
  return error == "4003" || error == "4004";
}

// The order's numbers are read through their single-precision value.
MapCoordinate coordinateOf(const Value& latitude, const Value& longitude) {
  return {static_cast<double>(latitude.floatValue()), static_cast<double>(longitude.floatValue())};
}

::Coordinate formCoordinate(MapCoordinate coordinate) {
  return {coordinate.latitude, coordinate.longitude};
}

// How long a start or a finish waits for its answer: as long as a request may take.
platform::TimeInterval replyTimeout() {
  return AFNHelper::requestTimeoutSeconds();
}

template <class T>
void setHidden(const std::weak_ptr<T>& view, bool hidden) {
  if (auto shown_view = view.lock()) shown_view->setHidden(hidden);
}

template <class T>
void setText(const std::weak_ptr<T>& label, std::string text) {
  if (auto shown_label = label.lock()) shown_label->setText(std::move(text));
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

std::shared_ptr<ReuseAnnotation> marker(MapCoordinate where, std::string_view image) {
  auto annotation = ReuseAnnotation::create();
  annotation->setCoordinate(where);
  annotation->setAnnoImage(Image::named(image));
  return annotation;
}

// A 30 × 30 bar button with the background image that runs the action on touch-up.
std::shared_ptr<Button> barButton(const std::shared_ptr<Image>& background, std::string name,
                                  std::function<void()> action) {
  auto button = Button::create(platform::ui::ButtonType::Custom);
  button->setFrame({0, 0, kBarButtonSide, kBarButtonSide});
  button->setBackgroundImage(background, platform::ui::ControlState::Normal);
  button->setName(name);
  button->addTarget(
      button.get(), std::move(name),
      [action = std::move(action)](platform::ui::Control&) { action(); },
      platform::ui::ControlEvents::TouchUpInside);
  return button;
}

void showAlert(std::string title, std::string message, std::string button) {
  AlertView::create(std::move(title), std::move(message), {}, std::nullopt, {std::move(button)})
      ->show();
}

}  // namespace

std::shared_ptr<OrderProgressVC> OrderProgressVC::create() {
  return std::shared_ptr<OrderProgressVC>(new OrderProgressVC());
}

std::weak_ptr<OrderProgressVC> OrderProgressVC::weakSelf() {
  return std::static_pointer_cast<OrderProgressVC>(shared_from_this());
}

void OrderProgressVC::setOrder(std::shared_ptr<Order> order) {
  if (order) order_ = std::move(order);
}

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
  index_now_ = 0;
  flag_ = false;
  if (auto table = stopsTableView_.lock()) {
    table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  }
  BaseVC::viewDidLoad();
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
  styleViews();
  state_now_ = order_->status.integerValue();
  mapInit();
  BackGroundRuningUtil::sharedManager()->setOrderId(order_->order_id());
  startPolling();
  status_observer_ = NotificationCenter::defaultCenter().addObserver(
      kOrderStatusChange, [weak = weakSelf()](const Notification& notification) {
        if (auto self = weak.lock()) self->orderStatusChange(notification);
      });
}

void OrderProgressVC::viewWillAppear(bool animated) {
  BaseVC::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
  state_now_ = order_->status.integerValue();
}

void OrderProgressVC::viewWillDisappear(bool animated) {
  BaseVC::viewWillDisappear(animated);
  order_detail_timer_.reset();
  status_observer_.reset();
}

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

void OrderProgressVC::mapInit() {
  start_coordinate_ = coordinateOf(order_->starting_latitude, order_->starting_longitude);
  destination_coordinate_ =
      coordinateOf(order_->destination_latitude, order_->destination_longitude);
  if (auto map = mapView_.lock()) {
    map->setDelegate(weakSelf());
    map->setZoomEnabled(true);
    map->setScrollEnabled(true);
    map->setUserTrackingMode(platform::map::UserTrackingMode::Follow);
    map->setShowsUserLocation(false);
    map->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                             platform::ui::AutoresizingMask::FlexibleHeight);
  }
  updateWalkerCoordinate();
  locatePoint(start_coordinate_);
}

void OrderProgressVC::updateWalkerCoordinate() {
  const auto manager = VLBaseLocationManager::sharedInstance();
  manager->startUpdatingLocation();
  if (auto here = manager->currentLocation()) walker_coordinate_ = here->coordinate();
}

void OrderProgressVC::startPolling() {
  checkOrderDetail();
  // Common modes: the poll goes on while a table or the map is being dragged.
  order_detail_timer_ = Timer::repeating(kPollInterval, RunLoopMode::Common, [weak = weakSelf()] {
    if (auto self = weak.lock()) self->checkOrderDetail();
  });
}

// ---- Navigation bar

void OrderProgressVC::initNavigationBar() {
  if (const auto& title = navigationItem().titleView()) title->setTintColor(Color::white());
  const auto owner = order_->owner.objectAs<Owner>();
  const Value portrait = owner ? owner->portrait : Value();
  const std::size_t length = portrait.isText() ? portrait.count() : 0;
  if (length == 0) {
    setPortraitButton(Image::named(kDefaultPortraitImage));
  } else if (length >= kPortraitAddressMinLength) {
    platform::services::ImageLoader::shared().downloadImage(
        portrait.text(), platform::services::ImageLoadOptions::None,
        [weak = weakSelf()](const std::shared_ptr<Image>& image) {
          if (auto self = weak.lock()) self->setPortraitButton(image);
        });
  }
  auto phone = barButton(Image::named(kOwnerPhoneImage), "ownerPhoneButton", [weak = weakSelf()] {
    if (auto self = weak.lock()) self->callOwner();
  });
  navigationItem().setRightBarButtonItem(
      platform::ui::BarButtonItem::createWithCustomView(std::move(phone)));
}

void OrderProgressVC::setPortraitButton(const std::shared_ptr<Image>& background) {
  auto portrait = barButton(background, "ownerPortraitButton", [weak = weakSelf()] {
    if (auto self = weak.lock()) self->showOrderDetailClick();
  });
  geometry::setCornerRadius(portrait, kPortraitRadius);
  navigationItem().setLeftBarButtonItem(
      platform::ui::BarButtonItem::createWithCustomView(std::move(portrait)));
}

// ---- Poll

void OrderProgressVC::checkOrderDetail() {
  const auto weak = weakSelf();
  OrderListeningAPI::orderDetailWithOrderID(
      order_->order_id(),
      [weak](Value orders, Value) {
        if (auto self = weak.lock()) self->orderDetailArrived(orders);
      },
      [weak](const std::string& error) {
        auto self = weak.lock();
        if (self && isLoginExpired(error)) self->loginExpired();
      });
}

void OrderProgressVC::orderDetailArrived(const Value& orders) {
  // A reply without the order changes nothing; the next tick asks again.
  const auto fresh = orders.at(0).objectAs<Order>();
  if (!fresh) return;
  takeFreshOrder(*fresh);
  resizeStopsTable();
  if (navigationItem().leftBarButtonItems().empty()) initNavigationBar();
  index_now_ = OrderStops(*order_).deliveredCount();
  refreshNextStopView();
  postOrderState(*fresh);
  if (auto table = stopsTableView_.lock()) table->reloadData();
  showNextReceiver();
  leaveEndedOrder(fresh->status.integerValue());
}

void OrderProgressVC::leaveEndedOrder(std::int64_t state) {
  // A screen that stopped polling has been left: the driver is elsewhere by now.
  if (!order_detail_timer_) return;
  // A finish or a cancellation whose reply was lost has ended the order all the same; only the
  // server's word moves the driver on, never a state somebody posted.
  if (isFinished(state)) {
    OrderStatusSwitchManager::jumpToRatingPageFromView(weakSelf().lock(), order_);
  } else if (isCancelled(state)) {
    showCancelled();
  }
}

void OrderProgressVC::takeFreshOrder(const Order& fresh) {
  order_->owner_confirmed = fresh.owner_confirmed;
  order_->estimate_bill = fresh.estimate_bill;
  order_->owner = fresh.owner;
  order_->status = fresh.status;
  order_->batch_orders = fresh.batch_orders.isList() ? fresh.batch_orders : Value(platform::List{});
}

void OrderProgressVC::postOrderState(const Order& fresh) {
  const std::int64_t state = fresh.status.integerValue();
  Dictionary info{{"orderState", state}};
  if (state == kOwnerCancelledState) info.set("remark", fresh.remark);
  NotificationCenter::defaultCenter().post(kOrderStatusChange, Value(shared_from_this()),
                                           std::move(info));
}

void OrderProgressVC::loginExpired() {
  order_detail_timer_.reset();
  if (login_expired_shown_) return;
  login_expired_shown_ = true;
  auto alert = AlertView::create("", kLoginExpiredText, weakSelf(), std::nullopt,
                                 {platform::Bundle::localizedString("OK")});
  alert->setTag(kLoginExpiredTag);
  alert->show();
}

// ---- States

bool OrderProgressVC::accepts(std::int64_t state, std::int64_t stateNow) {
  if (state > 0) return state >= stateNow;
  return state < 0 && state < stateNow;
}

void OrderProgressVC::orderStatusChange(const Notification& notification) {
  const std::int64_t state = notification.userInfo["orderState"].integerValue();
  if (!accepts(state, state_now_)) return;
  switch (state) {
    case 4:
      showLoading();
      break;
    case 5:
      showWalking();
      break;
    case kOwnerCancelledState:
      showOwnerCancelled(notification.userInfo["remark"]);
      break;
  }
}

bool OrderProgressVC::isFinished(std::int64_t state) {
  return state >= kFirstFinishedState && state < kClosedState && state != Order::kRatedStatus;
}

bool OrderProgressVC::isCancelled(std::int64_t state) {
  return state < 0 && state != kOwnerCancelledState;
}

void OrderProgressVC::showLoading() {
  setHidden(startWalkView_, true);
  setHidden(nextStopView_, true);
  setHidden(startWalkBtn_, false);
  setHidden(cancelOrderBtn_, false);
  showMarkers(start_coordinate_, kStartImage);
  locatePoint(start_coordinate_);
}

void OrderProgressVC::showWalking() {
  if (order_->owner_confirmed.integerValue() != 1) {
    // Started, but the owner has not confirmed yet: nothing more to start.
    if (auto start = startWalkBtn_.lock()) {
      start->setEnabled(false);
      start->setBackgroundColor(Color::gray());
    }
    return;
  }
  setHidden(startWalkView_, false);
  setHidden(nextStopView_, false);
  setHidden(walkFinishedBtn_, false);
  setHidden(startWalkBtn_, true);
  setHidden(cancelOrderBtn_, true);
  refreshNextStopView();
  showMarkers(destination_coordinate_, kEndImage);
  locatePoint(start_coordinate_);
}

void OrderProgressVC::showOwnerCancelled(const Value& remark) {
  if (flag_) return;
  flag_ = true;
  const std::string reason = shown(remark);
  auto alert = AlertView::create(kOwnerCancelledTitle,
                                 kReasonPrefix + (reason.empty() ? kNoReasonText : reason),
                                 weakSelf(), std::nullopt, {"OK"});
  alert->setTag(kOwnerCancelledTag);
  alert->show();
}

void OrderProgressVC::showMarkers(MapCoordinate where, std::string_view image) {
  auto map = mapView_.lock();
  if (!map) return;
  map->removeAnnotations(map->annotations());
  map->addAnnotations({marker(where, image), marker(walker_coordinate_, kDriverImage)});
}

std::shared_ptr<BatchOrder> OrderProgressVC::nextStop() const {
  return OrderStops(*order_).at(index_now_);
}

void OrderProgressVC::refreshNextStopView() {
  if (auto next = nextStop()) setText(nextStopAddressLable_, shown(next->destination_address));
}

void OrderProgressVC::showNextReceiver() {
  if (auto next = nextStop()) setText(ownerNameLable_, shown(next->receiver_name));
}

// ---- Map

void OrderProgressVC::locatePoint(MapCoordinate coordinate) {
  if (!(coordinate.latitude > 1.0 && coordinate.longitude > 1.0)) return;
  region_ = {coordinate, {kCentredSpan, kCentredSpan}};
  showRegion();
}

void OrderProgressVC::zoomAdd() {
  region_.center = start_coordinate_;
  region_.span.latitudeDelta += kZoomStep;
  region_.span.longitudeDelta += kZoomStep;
  showRegion();
}

void OrderProgressVC::zoomMinus() {
  region_.span.latitudeDelta -= kZoomStep;
  region_.span.longitudeDelta -= kZoomStep;
  showRegion();
}

void OrderProgressVC::showRegion() {
  if (auto map = mapView_.lock()) map->setRegion(map->regionThatFits(region_), true);
}

std::shared_ptr<platform::map::AnnotationView> OrderProgressVC::viewForAnnotation(
    platform::map::MapView& map, const std::shared_ptr<platform::map::Annotation>& annotation) {
  const auto found = std::dynamic_pointer_cast<ReuseAnnotation>(annotation);
  if (!found) return nullptr;
  auto view = map.dequeueReusableAnnotationViewWithIdentifier(kMarkerReuseIdentifier);
  if (view) {
    view->setAnnotation(annotation);
  } else {
    view = platform::map::AnnotationView::create(annotation, kMarkerReuseIdentifier);
    view->setCanShowCallout(true);
  }
  view->setImage(found->annoImage());
  return view;
}

void OrderProgressVC::didUpdateUserLocation(
    platform::map::MapView& /*map*/, const std::shared_ptr<platform::map::UserLocation>& user) {
  if (user && user->location()) walker_coordinate_ = *user->location();
}

void OrderProgressVC::regionWillChangeAnimated(platform::map::MapView& /*map*/, bool /*animated*/) {
  setHidden(stopsTableView_, true);
  setHidden(orderDetailView_, true);
}

// ---- Stops table

void OrderProgressVC::resizeStopsTable() {
  const auto stops = static_cast<double>(OrderStops(*order_).size());
  geometry::setHeight(stopsTableView_.lock(),
                      kStopsTableHeightPerStop * stops + kStopsTableBaseHeight);
}

std::int64_t OrderProgressVC::numberOfRowsInSection(TableView& /*table*/,
                                                    std::int64_t /*section*/) {
  // The start, each stop and the total; an empty stop list shows nothing.
  const OrderStops stops(*order_);
  return stops.empty() ? 0 : static_cast<std::int64_t>(stops.size()) + 2;
}

std::shared_ptr<TableViewCell> OrderProgressVC::cellForRowAtIndexPath(TableView& table,
                                                                      const IndexPath& path) {
  const auto totalRow = static_cast<std::int64_t>(OrderStops(*order_).size()) + 1;
  return path.row == totalRow ? totalCell(table, path) : stopCell(table, path);
}

double OrderProgressVC::heightForRowAtIndexPath(TableView& /*table*/, const IndexPath& path) {
  const auto totalRow = static_cast<std::int64_t>(OrderStops(*order_).size()) + 1;
  return path.row == totalRow ? kTotalRowHeight : kStopRowHeight;
}

std::shared_ptr<TableViewCell> OrderProgressVC::stopCell(TableView& table, const IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier(
      VLOrderInProgressStopsCell_address::kReuseIdentifier, path);
  auto row = std::dynamic_pointer_cast<VLOrderInProgressStopsCell_address>(cell);
  const OrderStops stops(*order_);
  if (!row || path.row < 0) return cell;
  const auto index = static_cast<std::size_t>(path.row);
  const auto icon = row->iconImage.lock();
  if (index == 0) {
    const auto first = stops.at(0);
    setText(row->addressLabel, first ? shown(first->starting_address) : std::string());
    if (icon) icon->setImage(Image::named(kFirstStopIcon));
    return cell;
  }
  const auto stop = stops.at(index - 1);
  if (!stop) return cell;
  setText(row->addressLabel, shown(stop->destination_address));
  if (icon) icon->setImage(Image::named(index == stops.size() ? kLastStopIcon : kMiddleStopIcon));
  if (auto mark = row->hasCompleteIcon.lock()) {
    mark->setImage(
        Image::named(stop->status.integerValue() == 1 ? kDeliveredIcon : kUndeliveredIcon));
  }
  return cell;
}

std::shared_ptr<TableViewCell> OrderProgressVC::totalCell(TableView& table, const IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier(
      VLOrderInProgressStopsCell_finalPrice::kReuseIdentifier, path);
  if (auto row = std::dynamic_pointer_cast<VLOrderInProgressStopsCell_finalPrice>(cell)) {
    setText(row->totalPriceLabel, estimatedTotal());
  }
  return cell;
}

std::string OrderProgressVC::estimatedTotal() const {
  const auto bill = order_->estimate_bill.objectAs<Bill>();
  const float total = bill ? bill->total.floatValue() : 0.0F;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(total));
  return text;
}

void OrderProgressVC::showAddressDetailClick() {
  fadeToggle(stopsTableView_.lock());
  setHidden(orderDetailView_, true);
}

// ---- Detail popup

void OrderProgressVC::showOrderDetailClick() {
  fillDetailPopup();
  layOutStopLines();
  const auto detail = orderDetailView_.lock();
  if (!detail) return;
  if (auto destination = destinationView_.lock()) {
    geometry::setHeight(detail, geometry::topY(destination));
  }
  fadeToggle(detail);
}

void OrderProgressVC::fillDetailPopup() {
  const auto owner = order_->owner.objectAs<Owner>();
  const auto bill = order_->estimate_bill.objectAs<Bill>();
  setText(ownerNameTxt_, owner ? shown(owner->name) : std::string());
  setText(fromAddressTxt_, shown(order_->starting_address));
  setText(toAddressTxt_, shown(order_->destination_address));
  setText(lblRemark_, bill ? shown(bill->remark) : std::string());
  setText(totalPriceTxt_, estimatedTotal());
  if (auto table = stopsTableView_.lock()) table->setAlpha(0);
}

void OrderProgressVC::layOutStopLines() {
  const auto batch = batchView_.lock();
  const auto destination = destinationView_.lock();
  if (!batch || !destination) return;
  const OrderStops stops(*order_);
  if (stops.empty()) {
    geometry::setHeight(batch, 0);
    geometry::setY(destination, geometry::y(batch));
    return;
  }
  const std::vector<std::shared_ptr<View>> lines = batch->subviews();
  for (const auto& line : lines) line->removeFromSuperview();
  // The start of the trip is in the popup already: lines begin with the second stop.
  for (std::size_t i = 1; i < stops.size(); ++i) addStopLine(*stops.at(i), i);
}

void OrderProgressVC::addStopLine(const BatchOrder& stop, std::size_t index) {
  const auto batch = batchView_.lock();
  const auto destination = destinationView_.lock();
  const double top = batch->subviews().empty() ? 0 : geometry::topY(batch->subviews().back());
  auto title = Label::create({0, top, kStopTitleWidth, kStopLineHeight});
  title->setTextAlignment(platform::ui::TextAlignment::Right);
  title->setFont(platform::ui::Font::systemFont(kStopTitleFontSize));
  title->setText(kStopLineTitle);
  auto address =
      Label::create({kStopAddressX, top, geometry::width(batch) - kStopAddressX, kStopLineHeight});
  address->setTextAlignment(platform::ui::TextAlignment::Left);
  address->setFont(platform::ui::Font::systemFont(kStopAddressFontSize));
  address->setTextColor(kStopAddressColor);
  address->setOpaque(true);
  address->setText(shown(index % 2 == 1 ? stop.destination_address : stop.starting_address));
  batch->addSubview(title);
  batch->addSubview(address);
  geometry::setHeight(batch, geometry::topY(address));
  geometry::setY(destination, geometry::topY(batch));
}

// ---- Calls

void OrderProgressVC::callOwner() {
  if (const auto owner = order_->owner.objectAs<Owner>())
    PhoneCall::call(view(), shown(owner->phone));
}

void OrderProgressVC::callPhone() {
  const auto next = nextStop();
  if (!next) return;
  const std::int64_t number = next->receiver_phone.integerValue();
  if (number > 0) PhoneCall::call(view(), std::to_string(number));
}

// ---- Start

void OrderProgressVC::startWalkClick() {
  if (auto start = startWalkBtn_.lock()) start->setUserInteractionEnabled(false);
  auto hud = ProgressHUD::showHUDAddedTo(keyWindowRootView(), true);
  if (hud) hud->setLabelText(kRequestingText);
  start_hud_ = hud;
  const auto weak = weakSelf();
  start_timeout_ = Timer::singleShot(replyTimeout(), RunLoopMode::Common, [weak] {
    if (auto self = weak.lock()) self->startUnanswered();
  });
  OrderProgressAPI::walkStartedWithOrderID(
      order_->order_id(), Value(""), formCoordinate(walker_coordinate_),
      [weak](Value, Value) {
        if (auto self = weak.lock()) self->startArrived();
      },
      [weak](const std::string&) {
        if (auto self = weak.lock()) self->startFailed();
      },
      [weak] {
        if (auto self = weak.lock()) self->startUnanswered();
      });
}

void OrderProgressVC::startArrived() {
  start_timeout_.reset();
  if (auto hud = start_hud_.lock()) hud->hide(true, kStartOverlaySeconds);
  NotificationCenter::defaultCenter().post(kOrderStatusChange, Value(shared_from_this()),
                                           {{"orderState", 5}});
  showNextReceiver();
}

void OrderProgressVC::startFailed() {
  start_timeout_.reset();
  if (auto hud = start_hud_.lock()) {
    hud->setLabelText(kClickFailedText);
    hud->hide(true, kStartOverlaySeconds);
  }
  if (auto start = startWalkBtn_.lock()) start->setUserInteractionEnabled(true);
}

void OrderProgressVC::startUnanswered() {
  start_timeout_.reset();
  if (auto hud = start_hud_.lock()) hud->hide(true);
  if (auto start = startWalkBtn_.lock()) start->setUserInteractionEnabled(true);
}

// ---- Cancel

void OrderProgressVC::cancelOrderClick() {
  if (!VLNetworkManager::conected()) {
    showNetworkAlert();
    return;
  }
  auto alert = AlertView::create(kCancelReasonTitle, "", weakSelf(), std::string("取消"), {"OK"});
  alert->setAlertViewStyle(platform::ui::AlertViewStyle::PlainTextInput);
  alert->setTag(kCancelReasonTag);
  alert->show();
}

void OrderProgressVC::cancelWithReason(const std::string& reason) {
  const auto weak = weakSelf();
  OrderProgressAPI::cancelWalkWithOrderID(
      order_->order_id(), Value(reason),
      [weak](Value, Value) {
        if (auto self = weak.lock()) self->showCancelled();
      },
      [weak](const std::string& error) {
        if (auto self = weak.lock()) self->cancelFailed(error);
      });
}

void OrderProgressVC::showCancelled() {
  // The listening screen first, so that the message shows on it.
  goToListening();
  ProgressHUD::showText(keyWindowRootView(), kOrderCancelledText, kCancelledOverlaySeconds);
}

void OrderProgressVC::cancelFailed(const std::string& error) {
  if (isLoginExpired(error)) {
    loginExpired();
    return;
  }
  showFailureAlert(kCancelFailedText);
}

void OrderProgressVC::clickedButtonAtIndex(AlertView& alert, int buttonIndex) {
  if (alert.tag() == kCancelReasonTag && buttonIndex == 1) {
    const auto field = alert.textFieldAtIndex(0);
    const std::string reason = field ? field->text() : std::string();
    if (!reason.empty()) cancelWithReason(reason);
  } else if (alert.tag() == kLoginExpiredTag && buttonIndex == 0) {
    OrderStatusSwitchManager::jumpToHomeWithVC(shared_from_this());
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
    showNetworkAlert();
    return;
  }
  updateWalkerCoordinate();
  // A finish tapped again replaces the one still waiting, overlay included.
  if (auto earlier = finish_hud_.lock()) earlier->hide(false);
  auto hud = ProgressHUD::showHUDAddedTo(keyWindowRootView(), true);
  if (hud) hud->setLabelText(kRequestingText);
  finish_hud_ = hud;
  reverseGeocodeWalker();
}

void OrderProgressVC::reverseGeocodeWalker() {
  const LatestRequest::Ticket request = geocodes_.next();
  const auto weak = weakSelf();
  // The geocoder does not answer when it fails: the overlay must not wait for it for good.
  geocode_timeout_ = Timer::singleShot(replyTimeout(), RunLoopMode::Common, [weak, request] {
    if (auto self = weak.lock()) self->geocodeTimedOut(request);
  });
  VLBaseLocationManager::sharedInstance()->reGeocodeWithCoordinate(
      walker_coordinate_,
      [weak, request](GeocodeResults results, std::optional<platform::location::LocationError>) {
        if (auto self = weak.lock()) self->geocodeArrived(request, results);
      });
}

void OrderProgressVC::geocodeArrived(LatestRequest::Ticket request, const GeocodeResults& results) {
  if (!geocodes_.settle(request)) return;
  geocode_timeout_.reset();
  if (auto hud = finish_hud_.lock()) hud->hide(true);
  if (results.empty()) return;
  const auto& first = results.front();
  completeOrderRequestWithAddress(first && first->reGeocode ? first->reGeocode->formattedAddress
                                                            : std::string());
}

void OrderProgressVC::geocodeTimedOut(LatestRequest::Ticket request) {
  if (!geocodes_.settle(request)) return;
  if (auto hud = finish_hud_.lock()) hud->hide(true);
}

void OrderProgressVC::completeOrderRequestWithAddress(const std::string& address) {
  const OrderStops stops(*order_);
  // Only the last stop completes the order; an order without stops ends at its destination.
  if (!stops.empty() && index_now_ != stops.size() - 1) return;
  const auto weak = weakSelf();
  OrderProgressAPI::walkCompleteWithOrderID(
      order_->order_id(), Value(address), formCoordinate(walker_coordinate_),
      [weak](Value, Value) {
        if (auto self = weak.lock()) {
          OrderStatusSwitchManager::jumpToRatingPageFromView(self, self->order_);
        }
      },
      [weak](const std::string& error) {
        if (auto self = weak.lock()) self->completeFailed(error);
      });
}

void OrderProgressVC::completeFailed(const std::string& error) {
  if (isLoginExpired(error)) {
    loginExpired();
    return;
  }
  showFailureAlert(kClickFailedText);
}

void OrderProgressVC::showNetworkAlert() {
  showAlert(kNetworkAlertTitle, kNetworkAlertText, "OK");
}

void OrderProgressVC::showFailureAlert(std::string message) {
  showAlert("", std::move(message), platform::Bundle::localizedString("OK"));
}
