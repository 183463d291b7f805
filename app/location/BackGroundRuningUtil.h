// BackGroundRuningUtil: the location report. While a driver is logged in it tells the server
// every 15 s where he is ("walker/report"), with the id of the order he is working on; going off
// duty or logging out pauses it. It also has each broadcast order read aloud once per key, by
// TXSoundPlayer, for the life of the process.
//
//   auto reporter = BackGroundRuningUtil::sharedManager();   // reporting from now on
//   reporter->stopReporting();                               // off duty
//   reporter->resumeReporting();                             // a report now, then every 15 s
//   reporter->setOrderId(platform::Value(120));              // an order screen opened
//   reporter->addOrderToHasReadedOrderDictionaryWithKey("120", order);
//
// The timer runs in the common modes, so reports go on while the user drags. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "app/model/Coordinate.h"
#include "app/model/Order.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"

class BackGroundRuningUtil final : public platform::Object,
                                   public std::enable_shared_from_this<BackGroundRuningUtil> {
 public:
  static constexpr platform::TimeInterval kReportInterval = 15.0;
  static constexpr std::string_view kReportPath = "walker/report";
  static constexpr std::string_view kNetworkFailureText = "网络故障，请检查网络";
  static constexpr platform::TimeInterval kNetworkFailureSeconds = 2.0;

  // The shared reporter, made on first use.
  static std::shared_ptr<BackGroundRuningUtil> sharedManager();
  // Drops the shared reporter, so the next sharedManager() makes a new one (between tests).
  static void resetSharedManager();
  // A reporter whose repeating timer is scheduled and has fired once already.
  static std::shared_ptr<BackGroundRuningUtil> create();

  BackGroundRuningUtil(const BackGroundRuningUtil&) = delete;
  BackGroundRuningUtil& operator=(const BackGroundRuningUtil&) = delete;

  // Parks the timer in the distant future. Harmless when paused already.
  void stopReporting();
  // A tick on the next pass of the run loop, then one every 15 s.
  void resumeReporting();

  // The driver's open order: an id, or absent for none.
  const platform::Value& orderId() const { return order_id_; }
  void setOrderId(platform::Value orderId) { order_id_ = std::move(orderId); }

  // Reads the order aloud unless an order was read under the same key before.
  void addOrderToHasReadedOrderDictionaryWithKey(const std::string& key,
                                                 const std::shared_ptr<Order>& order);
  // What the announcement of the order says; a field the order lacks is read as empty text.
  static std::string announcementText(const Order& order);

  // ---- The steps of a tick
  // Starts the location updates and remembers the position, then reports.
  void startReportingMyself();
  // Reports at once without an open order; with one, first checks that order's state (which
  // needs a stored token).
  void reportMyselfWithAddress();
  // Sends the report when a token is stored.
  void reportCurrentLocation();

  // Where the last tick found the driver; 0, 0 before the first fix.
  Coordinate reportPosition() const { return report_position_; }

 private:
  BackGroundRuningUtil() = default;

  void startTimer();
  bool hasOpenOrder() const;
  // The open order's detail arrived: a report unless the detail lacks the order.
  void orderDetailArrived(const std::shared_ptr<Order>& order);

  platform::ScopedTimer report_myself_timer_;
  platform::Value order_id_;
  // Every order read aloud, by key; it only grows.
  std::unordered_map<std::string, std::shared_ptr<Order>> order_has_readed_;
  Coordinate report_position_;
};
