// OrderProgressVC: the freight in-progress screen (scene "orderProgressVC"). A driver whose car
// type is not 7 runs a won order here: a map with the start, destination and driver markers, the
// table of the order's stops with the estimated total, a detail popup behind the owner's
// portrait, calls to the owner and to the next stop's receiver, and the actions start, cancel
// (with a reason) and finish.
//
//   auto screen = Utility::controllerWithIdentifier("orderProgressVC");
//   OrderScreen::hand(screen, order);   // before the view loads
//   OrderStatusSwitchManager::setToRootVC(screen, nullptr);
//
// From its view's load until it first disappears, the screen polls the order and republishes
// the order's state as "OrderStatusChange"; it rebuilds its buttons and markers from that
// notification, which also brings the owner's cancellation (state -3) from a push. An order the
// poll finds finished or cancelled takes the driver on, to the rating or to listening; a posted
// state never does. The poll is not started again when the screen shows again. Overlays go on
// keyWindowRootView(). Main thread only.
//
// The screen wires its pieces: OrderDetailPoll (the poll), OrderProgressState (what each state
// shows, where an ended order leads), OrderStopsTable (the stops table's rows), OrderProgressMap
// (markers, centring, zoom), OrderDetailPopup (the popup's stop lines), OwnerBarButtons (the
// navigation bar) and WalkerAddressLookup (the finish's reverse geocoding under its spinner).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/BaseVC.h"
#include "app/OrderScreen.h"
#include "app/location/VLBaseLocationManager.h"
#include "app/model/BatchOrder.h"
#include "app/model/Order.h"
#include "app/model/OrderStatus.h"
#include "app/net/OrderProgressAPI.h"
#include "app/net/ReplyError.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/map/Coordinate.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableView.h"
#include "trip/OrderDetailPoll.h"
#include "trip/OrderProgressMap.h"
#include "trip/OrderProgressState.h"
#include "trip/OrderStopsTable.h"
#include "trip/PendingOverlay.h"
#include "trip/WalkerAddressLookup.h"

class OrderProgressVC final : public BaseVC,
                              public OrderScreen,
                              public platform::ui::LayoutOwner,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate,
                              public platform::map::MapViewDelegate,
                              public platform::ui::AlertViewDelegate {
 public:
  static constexpr const char* kClassName = "OrderProgressVC";
  static constexpr const char* kOrderStatusChange = "OrderStatusChange";
  static constexpr platform::TimeInterval kPollInterval = OrderDetailPoll::kInterval;
  // Alert tags the alert handler reads.
  static constexpr std::int64_t kOwnerCancelledTag = 2002;
  static constexpr std::int64_t kCancelReasonTag = 1002;

  static std::shared_ptr<OrderProgressVC> create();

  // ---- The order, handed over before the view loads; its fields are refreshed by the poll.
  const std::shared_ptr<Order>& order() const { return order_; }
  void setOrder(std::shared_ptr<Order> order) override;

  // ---- State, for the device and tests
  // The order's status when the view loaded and whenever the screen is shown: states from a
  // poll or a push are measured against it.
  std::int64_t stateNow() const { return state_.stateNow(); }
  // The number of delivered stops, which is the index of the next stop.
  std::size_t indexNow() const { return index_now_; }
  platform::map::Coordinate walkerCoordinate() const { return walker_coordinate_; }
  // The map region last asked for, before the map fits it to its shape.
  const platform::map::CoordinateRegion& region() const { return map_.region(); }

  // ---- Lifecycle
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void declareConnections(platform::ui::Connections& connections) override;

  // ---- Actions
  void startWalkClick();
  void cancelOrderClick();
  void walkFinishClick();
  // Shows or hides the stops table (and hides the detail popup).
  void showAddressDetailClick();
  // Shows or hides the detail popup, from the owner's portrait in the bar.
  void showOrderDetailClick();
  // Calls the next stop's receiver.
  void callPhone();
  void callOwner();
  void zoomAdd() { map_.zoomAdd(); }
  void zoomMinus() { map_.zoomMinus(); }

  // ---- Steps
  // Asks the server for the order once.
  void checkOrderDetail() { poll_->ask(order_); }
  void orderStatusChange(const platform::Notification& notification);
  // Centres the map on the coordinate, when both its latitude and longitude are above 1.0.
  void locatePoint(platform::map::Coordinate coordinate) { map_.locatePoint(coordinate); }
  // Completes the order at the address, when the next stop is the last one.
  void completeOrderRequestWithAddress(const std::string& address);

  // ---- Stops table
  std::int64_t numberOfRowsInSection(platform::ui::TableView& /*table*/,
                                     std::int64_t /*section*/) override {
    return OrderStopsTable(*order_).numberOfRows();
  }
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
      platform::ui::TableView& table, const platform::ui::IndexPath& path) override {
    return OrderStopsTable(*order_).cellForRow(table, path);
  }
  double heightForRowAtIndexPath(platform::ui::TableView& /*table*/,
                                 const platform::ui::IndexPath& path) override {
    return OrderStopsTable(*order_).heightForRow(path.row);
  }

  // ---- Map
  std::shared_ptr<platform::map::AnnotationView> viewForAnnotation(
      platform::map::MapView& map,
      const std::shared_ptr<platform::map::Annotation>& annotation) override {
    return OrderProgressMap::viewForAnnotation(map, annotation);
  }
  void didUpdateUserLocation(platform::map::MapView& map,
                             const std::shared_ptr<platform::map::UserLocation>& user) override;
  void regionWillChangeAnimated(platform::map::MapView& map, bool animated) override;

  // ---- Alerts
  void clickedButtonAtIndex(platform::ui::AlertView& alert, int buttonIndex) override;

 private:
  OrderProgressVC() = default;

  // Set-up
  void styleViews();
  void mapInit();
  void initNavigationBar();
  void setPortraitButton(const std::shared_ptr<platform::ui::Image>& picture);

  // Poll
  // The poll has refreshed the order from its fresh copy.
  void orderRefreshed(const std::shared_ptr<Order>& fresh);
  void postOrderState(const Order& fresh);
  // The order the server says has ended takes the driver on: a finished one to the rating, one
  // the driver cancelled to listening.
  void leaveEndedOrder(OrderStatus state);
  // An expired login: the poll stops and, once per screen, the login-expired alert shows.
  void loginExpired();

  // States
  // Shows what the state shows; `remark` is the owner's reason for a cancellation.
  void showState(const OrderProgressState::Shows& shows, const platform::Value& remark);
  void disableStart();
  void showOwnerCancelled(const platform::Value& remark);
  void refreshNextStopView();
  void showNextReceiver();
  std::shared_ptr<BatchOrder> nextStop() const;

  // Detail popup
  void fillDetailPopup();

  // Start, cancel, finish
  void startArrived();
  void startFailed(const ReplyError& error);
  void startUnanswered();
  void cancelWithReason(const std::string& reason);
  // The order is cancelled: to the listening screen, with a word on it.
  void showCancelled();
  void cancelFailed(const ReplyError& error);
  // The order is complete: on to the rating.
  void completed(const BillAndOrder& completed);
  void completeFailed(const ReplyError& error);
  void showFailureAlert(std::string message);
  void goToListening();

  void updateWalkerCoordinate();

  // Outlets
  std::weak_ptr<platform::map::MapView> mapView_;
  std::weak_ptr<platform::ui::Button> startWalkBtn_;
  std::weak_ptr<platform::ui::Button> cancelOrderBtn_;
  std::weak_ptr<platform::ui::Button> walkFinishedBtn_;
  std::weak_ptr<platform::ui::View> orderDetailView_;
  std::weak_ptr<platform::ui::View> batchView_;
  std::weak_ptr<platform::ui::View> destinationView_;
  std::weak_ptr<platform::ui::View> nextStopView_;
  std::weak_ptr<platform::ui::View> startWalkView_;
  std::weak_ptr<platform::ui::Label> lblRemark_;
  std::weak_ptr<platform::ui::Label> toAddressTxt_;
  std::weak_ptr<platform::ui::Label> totalPriceTxt_;
  std::weak_ptr<platform::ui::Label> ownerNameTxt_;
  std::weak_ptr<platform::ui::Label> fromAddressTxt_;
  std::weak_ptr<platform::ui::Label> nextStopAddressLable_;
  std::weak_ptr<platform::ui::Label> ownerNameLable_;
  std::weak_ptr<platform::ui::TableView> stopsTableView_;

  std::shared_ptr<Order> order_ = std::make_shared<Order>();
  std::shared_ptr<OrderDetailPoll> poll_ = OrderDetailPoll::create();
  platform::ObserverToken status_observer_;
  OrderProgressState state_;
  std::size_t index_now_ = 0;
  bool login_expired_shown_ = false;
  OrderProgressMap map_;
  platform::map::Coordinate walker_coordinate_;

  PendingOverlay start_overlay_;
  std::shared_ptr<WalkerAddressLookup> address_lookup_ = WalkerAddressLookup::create();
};
