// VLOrderProgressViewController: the in-progress screen of a passenger-style order (a driver of
// car type 7), built in code: the map with the passenger's starting point, the information panel
// over it, the bottom bar whose one button reports the arrival ("walker/walker-arrived"), the
// start ("walker/walker-started") and the completion ("walker/taxi-completed", then the price
// list), and a call button for the order's driver phone. The order is refreshed every 30.0 s
// while the screen shows; every status it shows comes from the server, and a refresh that finds the
// order finished (a completion whose reply was lost) moves the driver on to its price list, or to
// the rating when the order carries no bill.
//
//   auto screen = VLOrderProgressViewController::create();
//   screen->setPassengerEntity(VLPassengerEntity::passengerWithOrder(order));
//   OrderStatusSwitchManager::setToRootVC(screen, nullptr);
//
// The driver's position comes from the location manager's notifications and from the map's own
// user location, whichever arrived last; each action sends it with the address last found for
// it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/LatestRequest.h"
#include "app/OrderScreen.h"
#include "app/location/VLAnnotation.h"
#include "app/location/VLGeocodeResult.h"
#include "app/model/Order.h"
#include "app/model/VLPassengerEntity.h"
#include "app/net/OrderProgressAPI.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/location/LocationError.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "trip/VLOrderProgressButtomView.h"
#include "trip/VLOrderProgressButtomViewDelegate.h"
#include "trip/VLWalkerInformationView.h"

class VLOrderProgressViewController final : public platform::ui::ViewController,
                                            public OrderScreen,
                                            public platform::map::MapViewDelegate,
                                            public VLOrderProgressButtomViewDelegate {
 public:
  static constexpr const char* kClassName = "VLOrderProgressViewController";
  static constexpr platform::TimeInterval kRefreshInterval = 30.0;
  static constexpr platform::TimeInterval kLoadingSeconds = 1.0;
  static constexpr const char* kAnnotationReuseIdentifier = "VLAnnotationView";

  static std::shared_ptr<VLOrderProgressViewController> create();

  const std::shared_ptr<VLPassengerEntity>& passengerEntity() const { return passenger_entity_; }
  void setPassengerEntity(std::shared_ptr<VLPassengerEntity> passengerEntity) override {
    passenger_entity_ = std::move(passengerEntity);
  }
  // The address of the driver's last geocoded position; empty when none is known.
  const std::string& currentAddress() const { return current_address_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Asks "walker/order-detail" for the order and shows what it brings.
  void loadDataWithDetail();
  void btnCallOnClick();
  void handleTapOnMapView();

  // ---- The bottom bar
  void progressButtomView(VLOrderProgressButtomView& bar,
                          const std::shared_ptr<VLPassengerEntity>& passengerEntity) override;

  // ---- The map
  std::shared_ptr<platform::map::AnnotationView> viewForAnnotation(
      platform::map::MapView& map,
      const std::shared_ptr<platform::map::Annotation>& annotation) override;
  void didUpdateUserLocation(
      platform::map::MapView& map,
      const std::shared_ptr<platform::map::UserLocation>& userLocation) override;

  // ---- Its views (for tests)
  std::shared_ptr<platform::map::MapView> mapView() const { return mapView_.lock(); }
  std::shared_ptr<VLOrderProgressButtomView> buttomView() const { return buttomView_.lock(); }
  std::shared_ptr<VLWalkerInformationView> walkerInfoView() const { return walkerInfoView_.lock(); }
  const std::shared_ptr<VLAnnotation>& annotation() const { return annotation_; }
  // The running refresh timer; null while the screen is not shown.
  platform::Timer* countdownTime() const { return countdownTime_.get(); }

 private:
  VLOrderProgressViewController() = default;

  void setUpDefaultUI();
  void initArguments();
  platform::Value orderId() const;
  std::int64_t status() const;
  // The order of a refresh arrived: shown when it is this screen's order.
  void showOrder(const platform::Value& requested, const std::shared_ptr<Order>& order);
  void redraw();
  // The markers' images follow the status: every marker is put on the map again.
  void replaceMarkers();
  void styleAnnotationView(platform::map::AnnotationView& view,
                           const std::shared_ptr<platform::map::Annotation>& annotation) const;
  void onNotifiedCurrentLocationUpdated(const platform::Notification& notification);
  // A failed fix changes nothing: the last position and its address stay what they were.
  void onNotifiedCurrentLocationFailed(const platform::Notification& /*notification*/) {}
  void coordinateUpdatedWithLocation(platform::map::Coordinate coordinate);
  void positionChanged(platform::map::Coordinate coordinate);
  void reverseGeocode(platform::map::Coordinate coordinate);
  // The answer to a reverse geocoding, which sets the address only when it is the newest.
  void addressFound(LatestRequest::Ticket ticket, const GeocodeResults& results,
                    const std::optional<platform::location::LocationError>& error);
  platform::Dictionary actionForm() const;
  void reportStep(bool arrived, const platform::Dictionary& form);
  void finishTrip();
  void finishEnded() { finishing_ = false; }
  void showPriceList(const BillAndOrder& completed);
  // The order is finished: on to its price list when it carries its bill, else to the rating.
  void moveOnFromFinished(const std::shared_ptr<Order>& order);

  std::shared_ptr<VLPassengerEntity> passenger_entity_;
  std::weak_ptr<platform::map::MapView> mapView_;
  std::weak_ptr<VLOrderProgressButtomView> buttomView_;
  std::weak_ptr<VLWalkerInformationView> walkerInfoView_;
  std::string current_address_;
  // Only the answer to the newest reverse geocoding may set the address: an older one that lands
  // last would name another place than the position the next step sends.
  LatestRequest geocodes_;
  std::shared_ptr<VLAnnotation> annotation_;
  platform::ScopedTimer countdownTime_;
  platform::ObserverToken location_updated_observer_;
  platform::ObserverToken location_failed_observer_;
  // A "walker/taxi-completed" awaits its end.
  bool finishing_ = false;
};
