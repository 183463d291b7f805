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
// From its view's load until it first disappears, the screen polls the order
// ("walker/order-detail") every 10 s, also while the user drags, and republishes the order's state
// as "OrderStatusChange"; it rebuilds its buttons and markers from that notification, which also
// brings the owner's cancellation (state -3) from a push. An order the poll finds finished or
// cancelled takes the driver on, to the rating or to listening; a posted state never does. The
// poll is not started again when the screen shows again. Overlays go on keyWindowRootView().
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/BaseVC.h"
#include "app/LatestRequest.h"
#include "app/OrderScreen.h"
#include "app/location/GeocodeRecords.h"
#include "app/location/VLBaseLocationManager.h"
#include "app/model/BatchOrder.h"
#include "app/model/Order.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/map/Coordinate.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"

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
  static constexpr platform::TimeInterval kPollInterval = 10.0;
  // Alert tags the alert handler reads.
  static constexpr std::int64_t kLoginExpiredTag = 4003;
  static constexpr std::int64_t kOwnerCancelledTag = 2002;
  static constexpr std::int64_t kCancelReasonTag = 1002;
  // The owner's cancellation; other negative states are cancellations too.
  static constexpr std::int64_t kOwnerCancelledState = -3;
  // Finished orders: from 6 up to the closed state, but for the rated one (Order::kRatedStatus).
  static constexpr std::int64_t kFirstFinishedState = 6;
  static constexpr std::int64_t kClosedState = 10;
  // Height of a stop row and of the total's row; the table is 32 per stop plus 64 high.
  static constexpr double kStopRowHeight = 30;
  static constexpr double kTotalRowHeight = 40;
  // Degrees of a centred region's spans, and of one zoom step.
  static constexpr double kCentredSpan = 0.005;
  static constexpr double kZoomStep = 0.00001;

  static std::shared_ptr<OrderProgressVC> create();

  // ---- The order, handed over before the view loads; its fields are refreshed by the poll.
  const std::shared_ptr<Order>& order() const { return order_; }
  void setOrder(std::shared_ptr<Order> order) override;

  // ---- State, for the device and tests
  // The order's status when the view loaded and whenever the screen is shown: states from a
  // poll or a push are measured against it.
  std::int64_t stateNow() const { return state_now_; }
  // The number of delivered stops, which is the index of the next stop.
  std::size_t indexNow() const { return index_now_; }
  platform::map::Coordinate walkerCoordinate() const { return walker_coordinate_; }
  // The map region last asked for, before the map fits it to its shape.
  const platform::map::CoordinateRegion& region() const { return region_; }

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
  void zoomAdd();
  void zoomMinus();

  // ---- Steps
  // Asks the server for the order once.
  void checkOrderDetail();
  void orderStatusChange(const platform::Notification& notification);
  // Centres the map on the coordinate, when both its latitude and longitude are above 1.0.
  void locatePoint(platform::map::Coordinate coordinate);
  // Completes the order at the address, when the next stop is the last one.
  void completeOrderRequestWithAddress(const std::string& address);

  // ---- Stops table
  std::int64_t numberOfRowsInSection(platform::ui::TableView& table, std::int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
      platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
  double heightForRowAtIndexPath(platform::ui::TableView& table,
                                 const platform::ui::IndexPath& path) override;

  // ---- Map
  std::shared_ptr<platform::map::AnnotationView> viewForAnnotation(
      platform::map::MapView& map,
      const std::shared_ptr<platform::map::Annotation>& annotation) override;
  void didUpdateUserLocation(platform::map::MapView& map,
                             const std::shared_ptr<platform::map::UserLocation>& user) override;
  void regionWillChangeAnimated(platform::map::MapView& map, bool animated) override;

  // ---- Alerts
  void clickedButtonAtIndex(platform::ui::AlertView& alert, int buttonIndex) override;

 private:
  OrderProgressVC() = default;

  std::weak_ptr<OrderProgressVC> weakSelf();

  // Set-up
  void styleViews();
  void mapInit();
  void startPolling();
  void initNavigationBar();
  void setPortraitButton(const std::shared_ptr<platform::ui::Image>& background);

  // Poll
  void orderDetailArrived(const platform::Value& orders);
  void takeFreshOrder(const Order& fresh);
  void postOrderState(const Order& fresh);
  // The order the server says has ended takes the driver on: a finished one to the rating, a
  // cancelled one to listening.
  void leaveEndedOrder(std::int64_t state);
  // A "4003" or "4004": the poll stops and, once per screen, the login-expired alert shows.
  void loginExpired();

  // States
  static bool accepts(std::int64_t state, std::int64_t stateNow);
  // The states of an order the driver has finished and not yet rated the owner for.
  static bool isFinished(std::int64_t state);
  // The states of an order cancelled other than by its owner.
  static bool isCancelled(std::int64_t state);
  void showLoading();
  void showWalking();
  void showOwnerCancelled(const platform::Value& remark);
  void showMarkers(platform::map::Coordinate where, std::string_view image);
  void refreshNextStopView();
  void showNextReceiver();
  std::shared_ptr<BatchOrder> nextStop() const;

  // Stops table and popup
  void resizeStopsTable();
  std::shared_ptr<platform::ui::TableViewCell> stopCell(platform::ui::TableView& table,
                                                        const platform::ui::IndexPath& path);
  std::shared_ptr<platform::ui::TableViewCell> totalCell(platform::ui::TableView& table,
                                                         const platform::ui::IndexPath& path);
  std::string estimatedTotal() const;
  void fillDetailPopup();
  void layOutStopLines();
  void addStopLine(const BatchOrder& stop, std::size_t index);

  // Start, cancel, finish
  void startArrived();
  void startFailed();
  void startUnanswered();
  void cancelWithReason(const std::string& reason);
  // The order is cancelled: to the listening screen, with a word on it.
  void showCancelled();
  void cancelFailed(const std::string& error);
  void reverseGeocodeWalker();
  void geocodeArrived(LatestRequest::Ticket request, const GeocodeResults& results);
  void geocodeTimedOut(LatestRequest::Ticket request);
  void completeFailed(const std::string& error);
  void showNetworkAlert();
  void showFailureAlert(std::string message);
  void goToListening();

  void updateWalkerCoordinate();
  void showRegion();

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
  platform::ScopedTimer order_detail_timer_;
  platform::ObserverToken status_observer_;
  std::int64_t state_now_ = 0;
  std::size_t index_now_ = 0;
  // The owner-cancelled alert has been shown.
  bool flag_ = false;
  bool login_expired_shown_ = false;
  platform::map::Coordinate start_coordinate_;
  platform::map::Coordinate destination_coordinate_;
  platform::map::Coordinate walker_coordinate_;
  platform::map::CoordinateRegion region_;

  // A start or a finish waits at most as long as a request may take; then its overlay goes.
  std::weak_ptr<platform::ui::ProgressHUD> start_hud_;
  platform::ScopedTimer start_timeout_;
  std::weak_ptr<platform::ui::ProgressHUD> finish_hud_;
  platform::ScopedTimer geocode_timeout_;
  // The reverse geocoding in flight; an answer to an earlier one is dropped.
  LatestRequest geocodes_;
};
