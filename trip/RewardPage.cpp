/*
 * Runs the flow the reward pages share. Loading puts the order in the background location report
 * and starts locating. OK then leads through getCityCoord, addressFound and complete to the
 * walk-completed request. The replies come back through weakly bound members, and the completing_
 * flag, which complete sets and each end clears, stops a second request from going out in the
 * meantime.
 */
#include "trip/RewardPage.h"

#include <optional>
#include <string>

#include "app/OrderStatusSwitchManager.h"
#include "app/location/BackGroundRuningUtil.h"
#include "app/location/VLBaseLocationManager.h"
#include "app/model/OrderStatus.h"
#include "app/net/OrderProgressAPI.h"
#include "app/net/OrderRecheck.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"

using platform::bindWeak;
using platform::Value;

void RewardPage::declareConnections(platform::ui::Connections& connections) {
  connections.action("okClick:", &RewardPage::okClick);
}

void RewardPage::viewDidLoad() {
  BaseVC::viewDidLoad();
  setUpPage();
  // Without an order, the report gets an empty value rather than an id.
  BackGroundRuningUtil::sharedManager()->setOrderId(order_ ? order_->order_id() : Value());
  startLocating();
}

void RewardPage::okClick() {
  getCityCoord();
}

void RewardPage::getCityCoord() {
  // Locating starts again, but the position used below is the manager's current one, which can
  // date from before this tap.
  startLocating();
  const auto manager = VLBaseLocationManager::sharedInstance();
  const auto fix = manager->currentLocation();
  // Before any fix this gives (0, 0), which is then both stored and geocoded.
  const platform::map::Coordinate at = fix ? fix->coordinate() : platform::map::Coordinate{0, 0};
  city_center_coord_ = {at.latitude, at.longitude};
  manager->reGeocodeWithCoordinate(at, bindWeak(*this, &RewardPage::addressFound));
}

void RewardPage::addressFound(const GeocodeResults& results,
                              const std::optional<platform::location::LocationError>& /*error*/) {
  if (const std::optional<std::string> address = firstFormattedAddress(results)) complete(*address);
}

void RewardPage::complete(const std::string& address) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // The address is stored even when a completion is already pending and this tap sends nothing.
  defaults.setObject(address, "current_address");
  defaults.synchronize();
  if (completing_) return;
  completing_ = true;
  OrderProgressAPI::walkCompleteWithOrderID(
      orderId(), address, city_center_coord_,
      [completed = bindWeak(*this, &RewardPage::completed)](const BillAndOrder&) { completed(); },
      bindWeak(*this, &RewardPage::checkCompletedAfterRefusal),
      bindWeak(*this, &RewardPage::completionUnanswered));
}

Value RewardPage::orderId() const {
  return order_ ? order_->order_id() : Value();
}

void RewardPage::completed() {
  completing_ = false;
  // Setting 0 takes the order out of the background report before the page leaves for the
  // listening screen.
  BackGroundRuningUtil::sharedManager()->setOrderId(Value(0));
  OrderStatusSwitchManager::jumpTOListeningOrderPageWithVC(shared_from_this());
}

// A refusal may only mean that an earlier completion, whose reply was lost, has been taken: the
// order tells, so that the driver is not kept on this page for good.
void RewardPage::checkCompletedAfterRefusal(const ReplyError& /*error*/) {
  OrderRecheck::ask(
      orderId(), [](const Order& order) { return OrderStatus::of(&order).isCompleted(); },
      bindWeak(*this, &RewardPage::completed), bindWeak(*this, &RewardPage::completionRefused));
}

void RewardPage::completionRefused() {
  completing_ = false;
  platform::ui::AlertView::create("错误提示", "网络传输出错！请退出程序！", {}, "确定")->show();
}
