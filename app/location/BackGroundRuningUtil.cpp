/*
 * Runs the driver's location report on a repeating timer and reads broadcast orders aloud. Each
 * tick goes from startReportingMyself, which takes the position from the shared location manager,
 * to reportMyselfWithAddress, which reports at once or first fetches the open order's detail, and
 * on to reportCurrentLocation, which sends the form. order_id_ is state shared by these steps: a
 * detail reply can clear it, and a report carries it only while it holds an id of 1 or more. The
 * first tick runs inside create.
 */
#include "app/location/BackGroundRuningUtil.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <utility>

#include "app/location/TXSoundPlayer.h"
#include "app/location/VLBaseLocationManager.h"
#include "app/model/OrderStatus.h"
#include "app/net/OrderListeningAPI.h"
#include "app/net/SessionForm.h"
#include "app/ui/KeyWindowRootView.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ProgressHUD.h"

using platform::UserDefaults;
using platform::Value;

namespace {

// Takes the two addresses as text, then the fee, the total and the distance, each printed with two
// decimals. The arguments in announcementText must follow this order.
constexpr const char* kAnnouncementFormat =
    "出发地,%s,目的地,%s,小费%.2f,总金额,%.2f元,距离,%.2f公里";

struct Shared {
  std::mutex mutex;
  std::shared_ptr<BackGroundRuningUtil> reporter;
};

Shared& shared() {
  static Shared instance;
  return instance;
}

// Presence is what counts: "islogin" stored as NO still passes; log-out removes "walker_id".
bool isLoggedIn() {
  const UserDefaults& defaults = UserDefaults::standard();
  return !defaults.objectForKey("islogin").isAbsent() &&
         !defaults.objectForKey("walker_id").isAbsent();
}

bool hasToken() {
  return UserDefaults::standard().objectForKey("kAccessTokenKey").isText();
}

// The "%@" text of an announced field, with a missing one read as nothing.
std::string spoken(const Value& field) {
  return field.isNil() ? std::string() : field.description();
}

}  // namespace

std::shared_ptr<BackGroundRuningUtil> BackGroundRuningUtil::sharedManager() {
  Shared& slot = shared();
  const std::lock_guard lock(slot.mutex);
  // The reporter is made only when the slot is empty, so every caller gets the same one until
  // resetSharedManager. Its first tick runs here, while the mutex is held.
  if (!slot.reporter) slot.reporter = create();
  return slot.reporter;
}

void BackGroundRuningUtil::resetSharedManager() {
  Shared& slot = shared();
  const std::lock_guard lock(slot.mutex);
  slot.reporter.reset();
}

std::shared_ptr<BackGroundRuningUtil> BackGroundRuningUtil::create() {
  std::shared_ptr<BackGroundRuningUtil> reporter(new BackGroundRuningUtil());
  reporter->startTimer();
  return reporter;
}

void BackGroundRuningUtil::startTimer() {
  // The timer is a member, so it never fires into a reporter that has gone.
  report_myself_timer_ = platform::Timer::scheduled(
      kReportInterval, true, platform::RunLoopMode::Common, [this] { startReportingMyself(); });
  report_myself_timer_->fire();
}

void BackGroundRuningUtil::stopReporting() {
  if (report_myself_timer_ && report_myself_timer_->isValid()) {
    report_myself_timer_->setFireDate(platform::kDistantFuture);
  }
}

void BackGroundRuningUtil::resumeReporting() {
  if (report_myself_timer_ && report_myself_timer_->isValid()) {
    report_myself_timer_->setFireDate(platform::RunLoop::main().now());
  }
}

// ---- Announcing

void BackGroundRuningUtil::addOrderToHasReadedOrderDictionaryWithKey(
    const std::string& key, const std::shared_ptr<Order>& order) {
  // A null order leaves the key unrecorded, so a later call with a real order under that key still
  // speaks. A repeated key is ignored even when it comes with a different order.
  if (!order || order_has_readed_.contains(key)) return;
  order_has_readed_.emplace(key, order);
  TXSoundPlayer::soundPlayerInstance()->play(announcementText(*order));
}

std::string BackGroundRuningUtil::announcementText(const Order& order) {
  const std::string from = spoken(order.starting_address);
  const std::string to = spoken(order.destination_address);
  const auto print = [&](char* buffer, std::size_t size) {
    return std::snprintf(buffer, size, kAnnouncementFormat, from.c_str(), to.c_str(),
                         static_cast<double>(order.other_fee.floatValue()),
                         static_cast<double>(order.total_cost.floatValue()),
                         order.estimate_distance.doubleValue());
  };
  // The first call only measures: with a null buffer and size 0, snprintf returns the length it
  // would write. A result of 0 or below gives empty text, which play() ignores.
  const int length = print(nullptr, 0);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  // size()+1 lets snprintf put its closing null in the slot that std::string keeps past the end,
  // so all length characters land in the text.
  print(text.data(), text.size() + 1);
  return text;
}

// ---- A tick

void BackGroundRuningUtil::startReportingMyself() {
  if (!isLoggedIn()) return;
  const auto manager = VLBaseLocationManager::sharedInstance();
  std::optional<platform::location::Location> here;
  if (manager) {
    manager->startUpdatingLocation();
    here = manager->currentLocation();
  }
  // With no manager or no fix, the position is reset to 0, 0, so that tick reports 0, 0 rather
  // than the previous place.
  report_position_ =
      here ? Coordinate{here->coordinate().latitude, here->coordinate().longitude} : Coordinate{};
  reportMyselfWithAddress();
}

void BackGroundRuningUtil::reportMyselfWithAddress() {
  if (!isLoggedIn()) return;
  if (!hasOpenOrder()) {
    reportCurrentLocation();
    return;
  }
  // Without a token the detail cannot be asked for (that is no refusal by the server, so no
  // warning), and no report could follow it anyway.
  if (!hasToken()) return;
  // Each tick stands alone: a detail still on its way does not hold back the next tick.
  OrderListeningAPI::orderDetailWithOrderID(
      order_id_, platform::bindWeak(*this, &BackGroundRuningUtil::orderDetailArrived),
      [](const ReplyError&) {
        platform::ui::ProgressHUD::showText(keyWindowRootView(), std::string(kNetworkFailureText),
                                            kNetworkFailureSeconds);
      });
}

void BackGroundRuningUtil::orderDetailArrived(const std::shared_ptr<Order>& order) {
  // A reply for an order other than the current one is dropped, because order_id_ may have changed
  // while the request was out.
  if (!order || order->order_id().integerValue() != order_id_.integerValue()) return;
  // Only an order the driver has reached or is carrying stays open.
  if (!OrderStatus::of(order.get()).isAtPickupOrUnderway()) order_id_ = Value();
  // Once the id has been cleared above, this report goes out with an empty order id.
  reportCurrentLocation();
}

void BackGroundRuningUtil::reportCurrentLocation() {
  if (!hasToken()) return;
  using Precision = SessionForm::Precision;
  // Latitude and longitude are sent at single precision. order_id is the open id, or empty text
  // when there is none.
  SessionForm::withDriver()
      .addDegrees("longitude", report_position_.longitude, Precision::Single)
      .addDegrees("latitude", report_position_.latitude, Precision::Single)
      .add("time", 0)
      .add("order_id", hasOpenOrder() ? order_id_ : Value(""))
      .send(kReportPath, {});
}

bool BackGroundRuningUtil::hasOpenOrder() const {
  // An id of 0 or below counts as no order, the same as an absent one.
  return !order_id_.isNil() && order_id_.integerValue() >= 1;
}
