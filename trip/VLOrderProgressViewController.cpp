/*
 * Runs the passenger-style in-progress screen: a map with the pickup marker and the driver's own
 * position, a driver panel at the top, and the step bar at the bottom. While the screen is visible
 * a timer reloads the order, and each reply redraws the panel, the bar and the markers. Location
 * notifications and map updates store the driver's coordinate and look up its address, and both
 * are sent with each step. A tap on the bar reports arrival or departure, or finishes the trip,
 * and a finished order moves on to the price list, or to the rating page when it has no bill.
 */
#include "trip/VLOrderProgressViewController.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/OrderStatusSwitchManager.h"
#include "app/location/VLBaseLocationManager.h"
#include "app/model/Bill.h"
#include "app/model/Order.h"
#include "app/model/OrderStatus.h"
#include "app/model/Walker.h"
#include "app/net/OrderListeningAPI.h"
#include "app/net/OrderProgressAPI.h"
#include "app/ui/DisplayText.h"
#include "app/ui/KeyWindowRootView.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/location/Location.h"
#include "platform/map/UserLocation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "trip/NetworkFailureOverlay.h"
#include "trip/PhoneCall.h"
#include "trip/VLOrderPriceListViewController.h"

using platform::bindWeak;
using platform::Dictionary;
using platform::Value;
using platform::map::AnnotationView;
using platform::map::MapView;
using platform::ui::Image;

namespace {

constexpr double kCallButtonSize = 30;
constexpr double kPanelTop = 10;
// Span of the map region, in degrees of both latitude and longitude, set around each new position
// from a notification.
constexpr double kRegionSpanDegrees = 0.005;

// The phone's dialable characters (digits, "+", "*", "#"); a phone sent as a number gives its
// digits.
std::string dialable(const Value& phone) {
  // For example, "(021) 555-1234" becomes "0215551234".
  std::string text = DisplayText::of(phone);
  std::erase_if(
      text, [](char c) { return !((c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#'); });
  return text;
}

}  // namespace

std::shared_ptr<VLOrderProgressViewController> VLOrderProgressViewController::create() {
  return std::shared_ptr<VLOrderProgressViewController>(new VLOrderProgressViewController());
}

Value VLOrderProgressViewController::orderId() const {
  // With no entity or order the id is an empty Value, and requests then carry that empty id.
  return passenger_entity_ && passenger_entity_->order ? passenger_entity_->order->order_id()
                                                       : Value();
}

std::int64_t VLOrderProgressViewController::status() const {
  return OrderStatus::of(passenger_entity_ ? passenger_entity_->order.get() : nullptr).code();
}

// ---- Loading and appearing

void VLOrderProgressViewController::viewDidLoad() {
  // setUpDefaultUI creates the bar, map and panel before redraw and initArguments use them.
  setUpDefaultUI();
  // The bar names the order's own step from the start, not the nib's until the first refresh.
  redraw();
  initArguments();
  VLBaseLocationManager::sharedInstance()->requestOnceLocation();
  auto& center = platform::NotificationCenter::defaultCenter();
  // Both observers call back through `this`; the handles they return are kept in members.
  location_updated_observer_ = center.addObserver(
      kNotificationCurrentLocationUpdated, [this](const platform::Notification& notification) {
        onNotifiedCurrentLocationUpdated(notification);
      });
  location_failed_observer_ = center.addObserver(
      kNotificationCurrentLocationFailed, [this](const platform::Notification& notification) {
        onNotifiedCurrentLocationFailed(notification);
      });
}

void VLOrderProgressViewController::setUpDefaultUI() {
  setTitle("订单完成中...");

  auto call = platform::ui::Button::create();
  call->setFrame({0, 0, kCallButtonSize, kCallButtonSize});
  call->setImage(Image::named("icon-driverphone"), platform::ui::ControlState::Normal);
  // The button's target reaches btnCallOnClick through a weak binding to this screen.
  call->addTarget(
      this, "btnCallOnClick:",
      [call = bindWeak(*this, &VLOrderProgressViewController::btnCallOnClick)](
          platform::ui::Control&) { call(); },
      platform::ui::ControlEvents::TouchUpInside);
  navigationItem().setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(call));

  const auto root = view();
  const double width = root->bounds().width();
  const double height = root->bounds().height();
  auto bar = VLOrderProgressButtomView::orderProgressButtomView();
  // Without a bar the height is 0 and the map fills the view. With a 667-point view and a
  // 120-point bar, the bar sits at y = 547 and the map is 547 tall.
  const double barHeight = bar ? bar->frame().height() : 0;
  if (bar) {
    bar->setFrame({0, height - barHeight, width, barHeight});
    // A flexible top margin keeps the bar on the bottom edge while the map's flexible height takes
    // up any change.
    bar->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleTopMargin);
    bar->setDelegate(platform::weakFrom(*this));
    root->addSubview(bar);
  }
  // Set even when null; buttomView() then gives null and every redraw skips the bar.
  buttomView_ = bar;

  auto map = MapView::create({0, 0, width, height - barHeight});
  map->setName("mapView");
  map->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleTopMargin |
                           platform::ui::AutoresizingMask::FlexibleHeight);
  map->setShowsUserLocation(true);
  map->setUserTrackingMode(platform::map::UserTrackingMode::Follow);
  map->setDelegate(platform::weakFrom(*this));
  auto tap = platform::ui::TapGestureRecognizer::create();
  tap->addTarget(this, "handleTapOnMapView:",
                 [tapped = bindWeak(*this, &VLOrderProgressViewController::handleTapOnMapView)](
                     platform::ui::GestureRecognizer&) { tapped(); });
  map->addGestureRecognizer(tap);
  root->addSubview(map);
  mapView_ = map;

  if (auto panel = VLWalkerInformationView::walkerInformationView()) {
    const platform::ui::Size size = panel->frame().size;
    // Centred horizontally: a 355-wide panel in a 375-wide view starts at x = 10, kPanelTop below
    // the top.
    panel->setFrame({(width - size.width) * 0.5, kPanelTop, size.width, size.height});
    root->addSubview(panel);
    walkerInfoView_ = panel;
  }
}

void VLOrderProgressViewController::initArguments() {
  // At latitude 0, longitude 0 until the first refresh places it.
  annotation_ = VLAnnotation::create();
  annotation_->setTitle("用户出发地位置");
  // annotation_ is the marker that showOrder moves to the order's starting point.
  if (auto map = mapView()) map->addAnnotation(annotation_);
}

void VLOrderProgressViewController::viewWillAppear(bool /*animated*/) {
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
  VLBaseLocationManager::sharedInstance()->requestOnceLocation();
  // The refresh runs only while the screen is visible, and fire() reloads at once instead of after
  // the first interval.
  countdownTime_ = platform::Timer::repeating(kRefreshInterval, platform::RunLoopMode::Common,
                                              [this] { loadDataWithDetail(); });
  countdownTime_->fire();
}

void VLOrderProgressViewController::viewWillDisappear(bool /*animated*/) {
  // Dropping the timer stops the refresh while another screen covers this one.
  countdownTime_.reset();
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

// ---- Refresh

void VLOrderProgressViewController::loadDataWithDetail() {
  // The id is taken when the request is sent and bound into the reply, so that showOrder can tell
  // whether the order has changed since.
  const Value requested = orderId();
  OrderListeningAPI::orderDetailWithOrderID(
      requested, bindWeak(*this, &VLOrderProgressViewController::showOrder, requested),
      [](const ReplyError& /*error*/) { NetworkFailureOverlay::show(); });
}

void VLOrderProgressViewController::showOrder(const Value& requested,
                                              const std::shared_ptr<Order>& order) {
  // A null reply, a missing entity, or a screen whose order changed after the request leaves
  // everything as it is.
  if (!order || !passenger_entity_ || !(orderId() == requested)) return;
  if (!(order->order_id() == requested)) return;
  // The new order replaces the old one in the shared entity that both the panel and the bar draw
  // from.
  passenger_entity_->order = order;
  if (auto panel = walkerInfoView()) panel->setPassengerEntity(passenger_entity_);
  if (auto bar = buttomView()) bar->setPassengerEntity(passenger_entity_);
  // Rebuilding the markers restyles them for the new status.
  replaceMarkers();
  annotation_->setCoordinate({static_cast<double>(order->starting_latitude.floatValue()),
                              static_cast<double>(order->starting_longitude.floatValue())});
  // A completion whose reply was lost, or came without the bill, has finished the order all the
  // same, and the bar has no step left to send: the driver moves on as its success would.
  if (OrderStatus::of(order.get()).isFinished()) moveOnFromFinished(order);
}

void VLOrderProgressViewController::replaceMarkers() {
  const auto map = mapView();
  if (!map) return;
  // Removing and re-adding every annotation makes the map ask viewForAnnotation for each one
  // again, which applies the current status's images.
  const MapView::Annotations markers = map->annotations();
  map->removeAnnotations(markers);
  map->addAnnotations(markers);
  // The map keeps its own user-location marker on the map: its image follows in place.
  if (auto driver = map->viewForAnnotation(map->userLocation())) {
    styleAnnotationView(*driver, map->userLocation());
  }
}

// ---- Position

void VLOrderProgressViewController::onNotifiedCurrentLocationUpdated(
    const platform::Notification& notification) {
  const Value& locations = notification.userInfo[kLocationUpdatedInfoKey];
  // The first location in the notification's list is used; an empty list or an entry that is not a
  // location does nothing.
  const auto first = locations.at(0).objectAs<platform::location::Location>();
  if (first) coordinateUpdatedWithLocation(first->coordinate());
}

void VLOrderProgressViewController::coordinateUpdatedWithLocation(
    platform::map::Coordinate coordinate) {
  positionChanged(coordinate);
  if (auto map = mapView()) {
    // regionThatFits adjusts the fixed span to one the map can show around the new position.
    map->setRegion(map->regionThatFits({coordinate, {kRegionSpanDegrees, kRegionSpanDegrees}}),
                   true);
  }
  reverseGeocode(coordinate);
}

void VLOrderProgressViewController::didUpdateUserLocation(
    MapView& /*map*/, const std::shared_ptr<platform::map::UserLocation>& userLocation) {
  // Unlike the notification path, this one leaves the map's region to the map's follow mode.
  if (!userLocation) return;
  positionChanged(userLocation->coordinate());
  reverseGeocode(userLocation->coordinate());
}

void VLOrderProgressViewController::positionChanged(platform::map::Coordinate coordinate) {
  if (!passenger_entity_) return;
  // The coordinate is kept for the step forms and the running-detail request; redraw then lets the
  // bar ask for fresh figures at underway.
  passenger_entity_->coordinate = {coordinate.latitude, coordinate.longitude};
  redraw();
}

void VLOrderProgressViewController::redraw() {
  if (auto bar = buttomView()) bar->setPassengerEntity(passenger_entity_);
  if (auto panel = walkerInfoView()) panel->setPassengerEntity(passenger_entity_);
}

void VLOrderProgressViewController::reverseGeocode(platform::map::Coordinate coordinate) {
  // Each lookup takes a ticket, and addressFound changes the address only when geocodes_.settle
  // accepts that ticket.
  const LatestRequest::Ticket ticket = geocodes_.next();
  VLBaseLocationManager::sharedInstance()->reGeocodeWithCoordinate(
      coordinate, bindWeak(*this, &VLOrderProgressViewController::addressFound, ticket));
}

void VLOrderProgressViewController::addressFound(
    LatestRequest::Ticket ticket, const GeocodeResults& results,
    const std::optional<platform::location::LocationError>& error) {
  if (!geocodes_.settle(ticket)) return;
  if (error) {
    // An error clears the address, so forms send an empty location instead of an old place;
    // results with no formatted address keep the previous one.
    current_address_.clear();
  } else if (std::optional<std::string> address = firstFormattedAddress(results)) {
    current_address_ = std::move(*address);
  }
}

// ---- The map's markers

std::shared_ptr<AnnotationView> VLOrderProgressViewController::viewForAnnotation(
    MapView& map, const std::shared_ptr<platform::map::Annotation>& annotation) {
  std::shared_ptr<AnnotationView> view =
      map.dequeueReusableAnnotationViewWithIdentifier(kAnnotationReuseIdentifier);
  if (view) {
    view->setAnnotation(annotation);
  } else {
    view = AnnotationView::create(annotation, kAnnotationReuseIdentifier);
  }
  view->setCanShowCallout(true);
  styleAnnotationView(*view, annotation);
  return view;
}

void VLOrderProgressViewController::styleAnnotationView(
    AnnotationView& view, const std::shared_ptr<platform::map::Annotation>& annotation) const {
  // From underway on, both markers take their "up" images.
  const bool driving = status() >= OrderStatus::kUnderway;
  // The pickup marker is the VLAnnotation, the driver is the map's user location, and any other
  // annotation gets no image.
  if (std::dynamic_pointer_cast<VLAnnotation>(annotation)) {
    view.setImage(Image::named(driving ? "order_icon_user" : "order_icon_user_noUp"));
  } else if (auto driver = std::dynamic_pointer_cast<platform::map::UserLocation>(annotation)) {
    view.setImage(Image::named(driving ? "order_icon_driver" : "order_icon_driver_noUp"));
    driver->setTitle("司机当前位置");
  } else {
    view.setImage(nullptr);
  }
}

void VLOrderProgressViewController::handleTapOnMapView() {
  // The tap only posts a notification; this screen does nothing else with it.
  platform::NotificationCenter::defaultCenter().post(kNotificationOrderProgressMapViewOnClick);
}

// ---- Call

void VLOrderProgressViewController::btnCallOnClick() {
  const auto walker = passenger_entity_ && passenger_entity_->order
                          ? passenger_entity_->order->walker.objectAs<Walker>()
                          : nullptr;
  // With no walker an empty number is passed to PhoneCall::dial.
  PhoneCall::dial(keyWindowRootView(), walker ? dialable(walker->phone) : "");
}

// ---- The bottom bar's steps

void VLOrderProgressViewController::progressButtomView(
    VLOrderProgressButtomView& /*bar*/, const std::shared_ptr<VLPassengerEntity>& passengerEntity) {
  const std::int64_t step =
      OrderStatus::of(passengerEntity ? passengerEntity->order.get() : nullptr).code();
  // The form is built before the branch even though finishTrip does not use it.
  const Dictionary form = actionForm();
  if (auto hud = platform::ui::ProgressHUD::showHUDAddedTo(keyWindowRootView(), true)) {
    hud->setLabelText("正在加载中...");
    // The HUD hides after kLoadingSeconds whatever the reply, and it also shows for later
    // statuses, which send nothing.
    hud->hide(true, kLoadingSeconds);
  }
  // Up to kStarted reports arrival, kLoading reports departure, and kUnderway finishes the trip.
  if (step <= OrderStatus::kStarted) {
    reportStep(true, form);
  } else if (step == OrderStatus::kLoading) {
    reportStep(false, form);
  } else if (step == OrderStatus::kUnderway) {
    finishTrip();
  }
}

Dictionary VLOrderProgressViewController::actionForm() const {
  const platform::UserDefaults& defaults = platform::UserDefaults::standard();
  const Coordinate at = passenger_entity_ ? passenger_entity_->coordinate : Coordinate{};
  Dictionary form;
  form.set("walker_id", defaults.objectForKey("walker_id"));
  form.set("token", defaults.objectForKey("kAccessTokenKey"));
  form.set("order_id", orderId());
  form.set("longitude", at.longitude);
  form.set("latitude", at.latitude);
  // The address is empty until a lookup succeeds, and after any failed lookup.
  form.set("location", current_address_);
  return form;
}

void VLOrderProgressViewController::reportStep(bool arrived, const Dictionary& form) {
  // A success reloads at once, so the bar shows the next step without waiting for the timer.
  const auto refreshOnSuccess = bindWeak(*this, &VLOrderProgressViewController::loadDataWithDetail);
  const auto failed = [](const ReplyError& /*error*/) { NetworkFailureOverlay::show(); };
  if (arrived) {
    OrderProgressAPI::driverArrivedWithDict(form, refreshOnSuccess, failed);
  } else {
    OrderProgressAPI::driverStartedWithDict(form, refreshOnSuccess, failed);
  }
}

void VLOrderProgressViewController::finishTrip() {
  // finishing_ ignores further taps while a finish request is out; each of the three outcomes
  // below calls finishEnded.
  if (finishing_) return;
  finishing_ = true;
  const auto ended = bindWeak(*this, &VLOrderProgressViewController::finishEnded);
  OrderProgressAPI::finishDetailWithOrderId(
      orderId(), passenger_entity_ ? passenger_entity_->coordinate : Coordinate{}, current_address_,
      bindWeak(*this, &VLOrderProgressViewController::showPriceList),
      [ended](const ReplyError& /*error*/) {
        // The finishing ends before the overlay appears.
        ended();
        NetworkFailureOverlay::show();
      },
      ended);
}

void VLOrderProgressViewController::showPriceList(const BillAndOrder& completed) {
  // The finishing ends even when the reply lacks the bill or the order.
  finishEnded();
  // With the bill or order missing nothing moves on here; a later refresh that sees the finished
  // status moves on through showOrder instead.
  if (!completed.bill || !completed.order) return;
  // The bill is attached to the order so that the price list can find it through order->bill.
  completed.order->bill = completed.bill;
  moveOnFromFinished(completed.order);
}

void VLOrderProgressViewController::moveOnFromFinished(const std::shared_ptr<Order>& order) {
  // Once: a completion or a refresh that lands after the driver has moved on does nothing.
  if (!isOnScreen()) return;
  // With a bill the price list is pushed; without one the rating page is opened through
  // OrderStatusSwitchManager.
  if (order->bill.objectAs<Bill>()) {
    auto prices = VLOrderPriceListViewController::create();
    prices->setOrder(order);
    // Without a navigation controller the price list is created but never shown.
    if (auto navigation = navigationController()) navigation->pushViewController(prices, true);
  } else {
    OrderStatusSwitchManager::jumpToRatingPageFromView(shared_from_this(), order);
  }
}
