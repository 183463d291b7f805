/*
 * Exercises Reachability, which calls a probe once per kPollInterval on the main run loop and
 * tells its status-change block only when the status differs from the last one reported. The
 * fixture's probe reads status_, so a test changes the network by assigning it and lets time pass
 * with poll(). Further cases cover the environment override and offline switch behind the system
 * probe, and the check of IPv4 and IPv6 route tables for a usable default route.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/net/OfflineSwitch.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/ScopedEnvironment.h"

namespace platform {
namespace {

using enum NetworkStatus;

// A monitor on a probe the test sets, with the main run loop on a manual clock.
class ReachabilityTest : public support::MainLoopFixture {
 protected:
  void SetUp() override {
    // The block is set before any test starts monitoring, so every report lands in reported_.
    reachability_->setStatusChangeBlock([this](NetworkStatus s) { reported_.push_back(s); });
  }

  // Lets one poll interval pass.
  void poll() { RunLoop::main().runFor(Reachability::kPollInterval); }

  // Starts as WiFi, so the first report after start is ReachableViaWiFi.
  NetworkStatus status_ = ReachableViaWiFi;
  // A unique_ptr lets a test destroy the monitor while the fixture, whose status_ the probe
  // captures, lives on.
  std::unique_ptr<Reachability> reachability_ =
      std::make_unique<Reachability>([this] { return status_; });
  std::vector<NetworkStatus> reported_;
};

// Uses its own monitor. Starting queues the first report for a later pass, so a block set right
// after start still receives it.
TEST_F(ReachabilityTest, ReportsOnceAtStartEvenWhenTheBlockComesAfterStart) {
  Reachability reachability([] { return ReachableViaWWAN; });
  std::vector<NetworkStatus> reported;
  reachability.startMonitoring();
  reachability.setStatusChangeBlock([&reported](NetworkStatus s) { reported.push_back(s); });
  EXPECT_TRUE(reported.empty()) << "the first report comes on the next pass";

  // Pending work is drained and one interval passes before the single WWAN report is expected.
  RunLoop::main().runUntilIdle();
  poll();
  EXPECT_EQ(reported, std::vector{ReachableViaWWAN});
}

// The probe yields WiFi (same as the start report), NotReachable twice, WWAN, then WiFi. Repeats
// are dropped, which leaves four reports counting the start.
TEST_F(ReachabilityTest, ReportsEachChangeOnce) {
  reachability_->startMonitoring();
  RunLoop::main().runUntilIdle();
  for (const NetworkStatus next :
       {ReachableViaWiFi, NotReachable, NotReachable, ReachableViaWWAN, ReachableViaWiFi}) {
    status_ = next;
    poll();
  }
  EXPECT_EQ(reported_,
            (std::vector{ReachableViaWiFi, NotReachable, ReachableViaWWAN, ReachableViaWiFi}));
}

// While stopped, the change to NotReachable goes unreported; after the restart it is reported
// within one interval.
TEST_F(ReachabilityTest, StopEndsReportsAndARestartReportsAgain) {
  reachability_->startMonitoring();
  RunLoop::main().runUntilIdle();
  reachability_->stopMonitoring();
  status_ = NotReachable;
  poll();
  EXPECT_EQ(reported_, std::vector{ReachableViaWiFi});

  reachability_->startMonitoring();
  poll();
  EXPECT_EQ(reported_, (std::vector{ReachableViaWiFi, NotReachable}));
}

// Reset before any pass: the first report never arrives, so the pending timer dies with the
// monitor.
TEST_F(ReachabilityTest, DestroyingAMonitorEndsItsTimer) {
  reachability_->startMonitoring();
  reachability_.reset();
  poll();
  EXPECT_TRUE(reported_.empty());
}

// Monitoring is never started here, so isConnected must probe on each call; Unknown counts as not
// connected.
TEST_F(ReachabilityTest, IsConnectedFollowsTheProbe) {
  EXPECT_TRUE(reachability_->isConnected());
  status_ = NotReachable;
  EXPECT_FALSE(reachability_->isConnected());
  status_ = Unknown;
  EXPECT_FALSE(reachability_->isConnected()) << "flags that cannot be read are no connection";
  status_ = ReachableViaWWAN;
  EXPECT_TRUE(reachability_->isConnected());
}

struct OverrideCase {
  const char* value;
  NetworkStatus expected;
};

class NetworkOverrideTest : public testing::TestWithParam<OverrideCase> {
 protected:
  support::ScopedEnvironment env_;
};

// A null probe falls back to systemStatus, so both reads must match the override.
TEST_P(NetworkOverrideTest, EnvironmentDecidesTheSystemStatus) {
  env_.set("VARLO_NETWORK", GetParam().value);
  EXPECT_EQ(Reachability::systemStatus(), GetParam().expected);
  EXPECT_EQ(Reachability(nullptr).currentStatus(), GetParam().expected)
      << "an empty probe is the system probe";
}

INSTANTIATE_TEST_SUITE_P(Values, NetworkOverrideTest,
                         testing::Values(OverrideCase{"offline", NotReachable},
                                         OverrideCase{"wifi", ReachableViaWiFi},
                                         OverrideCase{"wwan", ReachableViaWWAN}),
                         [](const auto& test) { return std::string(test.param.value); });

// The offline switch wins over the environment variable, and clearing it brings back the
// variable's answer. It is reset to false so later tests see it off.
TEST(OfflineSwitchTest, TheSwitchedOffDeviceIsNotReachableWhateverTheEnvironmentSays) {
  support::ScopedEnvironment env;
  env.set("VARLO_NETWORK", "wifi");
  OfflineSwitch::set(true);
  EXPECT_EQ(Reachability::systemStatus(), NotReachable);
  OfflineSwitch::set(false);
  EXPECT_EQ(Reachability::systemStatus(), ReachableViaWiFi);
}

// The column header line, which a table that has no routes still begins with.
constexpr const char* kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// An IPv6 table with a loopback route only, used where the IPv4 table decides the answer.
constexpr const char* kIpv6Loopback =
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000000 00000002 00000000 80200001       lo\n";

struct RouteCase {
  const char* name;
  std::string ipv4;
  std::string ipv6;
  bool expected;
};

class DefaultRouteTest : public testing::TestWithParam<RouteCase> {};

TEST_P(DefaultRouteTest, FindsAUsableDefaultRoute) {
  EXPECT_EQ(Reachability::hasDefaultRoute(GetParam().ipv4, GetParam().ipv6), GetParam().expected);
}

// The down case differs from the IPv4 default case only in its flags column. The loopback IPv6
// case has an all-zero destination but still gives false. A row cut off after two fields yields
// false rather than being read.
INSTANTIATE_TEST_SUITE_P(
    Tables, DefaultRouteTest,
    testing::Values(
        RouteCase{"Ipv4Default",
                  std::string(kIpv4Header) +
                      "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
                      "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
                  kIpv6Loopback, true},
        RouteCase{"Ipv4OnlyLocalNetwork",
                  std::string(kIpv4Header) +
                      "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
                  kIpv6Loopback, false},
        RouteCase{"Ipv4DefaultDown",
                  std::string(kIpv4Header) +
                      "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",
                  "", false},
        RouteCase{"HeaderOnly", kIpv4Header, "", false},
        RouteCase{"Ipv6Default", kIpv4Header,
                  "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                  "fe800000000000000000000000000001 00000400 00000001 00000000 00000003     eth0\n",
                  true},
        RouteCase{"Ipv6UnreachableOnLoopback", kIpv4Header,
                  "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                  "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n",
                  false},
        RouteCase{"TruncatedLine", std::string(kIpv4Header) + "eth0\t00000000\n", "", false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace platform
