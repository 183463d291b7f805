// OfflineSwitch: the device cut off from every network, as a person switches a phone to flight
// mode. While it is on, Reachability's system probe reports NotReachable and CurlTransport fails
// every request with a connection error, on the main queue as a real failure comes, without
// sending it. It starts on when $VARLO_NETWORK is "offline"; the device's --offline option and
// network command turn it.
//
//   OfflineSwitch::set(true);
//   if (OfflineSwitch::isOn()) ...
//
// Any thread.
#pragma once

namespace platform {

class OfflineSwitch final {
 public:
  OfflineSwitch() = delete;

  static bool isOn();
  static void set(bool on);
};

}  // namespace platform
