// RewardPage: what the two pages of a reward order share. The page opens the order in the
// location report; its OK finishes the order where the driver is: it locates him, reverse-geocodes
// the position, keeps the address under "current_address" and sends "walker/walk-completed" with
// it. A success closes the open order and leads to the listening screen; a refusal shows
// "错误提示" / "网络传输出错！请退出程序！", unless the order turns out completed already (an
// earlier completion's reply was lost), which counts as the success.
//
//   class RewardViewController final : public RewardPage {
//     void startLocating() override {
//     VLBaseLocationManager::sharedInstance()->startUpdatingLocation(); }
//   };
//
// OK is never disabled: each tap locates and geocodes again, but no second completion goes out
// while one awaits its end (a reply, or none, and the look-up after a refusal), and a geocoder that
// finds nothing sends nothing. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/BaseVC.h"
#include "app/OrderScreen.h"
#include "app/location/VLGeocodeResult.h"
#include "app/model/Coordinate.h"
#include "app/model/Order.h"
#include "app/net/ReplyError.h"
#include "platform/foundation/Value.h"
#include "platform/location/LocationError.h"
#include "platform/ui/LayoutOwner.h"

class RewardPage : public BaseVC, public platform::ui::LayoutOwner, public OrderScreen {
 public:
  const std::shared_ptr<Order>& order() const { return order_; }
  void setOrder(std::shared_ptr<Order> order) override { order_ = std::move(order); }
  // Where the order is finished: the last fix when OK was tapped (0, 0 before any).
  Coordinate cityCenterCoord() const { return city_center_coord_; }

  // The base screen's load, the page's own set-up, the order opened in the report, locating.
  void viewDidLoad() override;
  // OK: getCityCoord().
  void okClick();
  // Locates, reverse-geocodes and finishes the order.
  void getCityCoord();

  void declareConnections(platform::ui::Connections& connections) override;

 protected:
  RewardPage() = default;

  // The page's own part of loading.
  virtual void setUpPage() = 0;
  // Starts locating: continuously, or for one fix.
  virtual void startLocating() = 0;

 private:
  // The reverse geocoding of the position: the first place's address finishes the order.
  void addressFound(const GeocodeResults& results,
                    const std::optional<platform::location::LocationError>& error);
  void complete(const std::string& address);
  platform::Value orderId() const;
  void completed();
  // A refused completion: the order tells whether it is completed already.
  void checkCompletedAfterRefusal(const ReplyError& error);
  void completionRefused();
  // The completion ended without a reply: OK may send it again.
  void completionUnanswered() { completing_ = false; }

  std::shared_ptr<Order> order_;
  Coordinate city_center_coord_;
  // A "walker/walk-completed" awaits its end.
  bool completing_ = false;
};
