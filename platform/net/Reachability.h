// Reachability: whether the network can be reached, and a monitor that reports changes.
//
// The status comes from a probe. The system probe reports NotReachable while the OfflineSwitch
// is on and honours $VARLO_NETWORK ("offline", "wifi" or "wwan") for the device and the demos;
// otherwise the network is reachable (reported as Wi-Fi) when an interface other than loopback
// is up with an address and a default route exists. Tests inject a probe of their own.
//
//   Reachability& reachability = Reachability::shared();
//   reachability.startMonitoring();                    // reports the status on the next pass
//   reachability.setStatusChangeBlock([](NetworkStatus s) { if (s == NotReachable) warn(); });
//   if (!reachability.isConnected()) return;
//
// The monitor polls on a timer of the main run loop (common modes) and calls the block once when
// it starts and then only when the status changes. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/foundation/Timer.h"

namespace platform {

// The platform's status numbers: "0 or below" means the network is gone. Unknown when the
// reachability flags cannot be read; NotReachable when they say not reachable, or reachable only
// once a connection has been made.
enum class NetworkStatus {
  Unknown = -1,
  NotReachable = 0,
  ReachableViaWWAN = 1,
  ReachableViaWiFi = 2
};

class Reachability final {
 public:
  using Probe = std::function<NetworkStatus()>;
  using StatusChangeBlock = std::function<void(NetworkStatus)>;

  static constexpr TimeInterval kPollInterval = 2.0;

  // The process-wide instance, on the system probe.
  static Reachability& shared();
  // The status as the system sees it now; cheap, never waits.
  static NetworkStatus systemStatus();
  // True when the kernel's IPv4 or IPv6 route table (the text of /proc/net/route and
  // /proc/net/ipv6_route) holds a default route that is up and not on loopback.
  static bool hasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);

  explicit Reachability(Probe probe = systemStatus);
  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;

  // An empty probe restores the system probe.
  void setProbe(Probe probe);
  NetworkStatus currentStatus() const { return probe_(); }
  bool isConnected() const { return static_cast<int>(currentStatus()) > 0; }

  void setStatusChangeBlock(StatusChangeBlock block) { block_ = std::move(block); }
  void startMonitoring();
  void stopMonitoring();

 private:
  void poll();

  Probe probe_;
  StatusChangeBlock block_;
  std::optional<NetworkStatus> reported_;
  ScopedTimer timer_;
};

}  // namespace platform
