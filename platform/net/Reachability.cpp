/*
 * Decides whether the network is reachable, and reports changes on a main-run-loop timer.
 * systemStatus() checks, in order, the offline switch, the environment override and then the
 * system itself. The system check needs both an addressed, non-loopback interface that is up and a
 * default route parsed from the kernel's route tables. A Reachability instance calls its probe on
 * each poll and calls the block only when the result differs from the last one reported;
 * startMonitoring clears that memory so that the first poll always reports.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/route.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/OfflineSwitch.h"

namespace platform {
namespace {

std::optional<NetworkStatus> environmentOverride() {
  const char* value = std::getenv("VARLO_NETWORK");
  // An unset variable, or any value not among the names below, falls through to the real system
  // check.
  if (value == nullptr) return std::nullopt;
  static constexpr std::array<std::pair<std::string_view, NetworkStatus>, 3> kNames{{
      {"offline", NetworkStatus::NotReachable},
      {"wifi", NetworkStatus::ReachableViaWiFi},
      {"wwan", NetworkStatus::ReachableViaWWAN},
  }};
  for (const auto& [name, status] : kNames) {
    if (name == value) return status;
  }
  return std::nullopt;
}

bool hasInterfaceUp() {
  ifaddrs* list = nullptr;
  // If the interface list cannot be read, the answer is "no interface".
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  // The loop stops at the first interface that is up, not loopback, and has an IPv4 or IPv6
  // address.
  for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
    const bool addressed = entry->ifa_addr != nullptr && (entry->ifa_addr->sa_family == AF_INET ||
                                                          entry->ifa_addr->sa_family == AF_INET6);
    found = addressed && (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0;
  }
  // The list is freed on every path that got one; the early return above only happens when no list
  // was allocated.
  freeifaddrs(list);
  return found;
}

std::string readFile(const char* path) {
  std::ifstream in(path);
  // A file that cannot be opened yields an empty text, which tableHasDefault reads as "no default
  // route".
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where a route table keeps the columns that tell a default route.
struct RouteColumns {
  bool header;
  std::size_t destination, prefix, flags, interface;
};
// /proc/net/route: Iface Destination Gateway Flags RefCnt Use Metric Mask ..., under a header.
constexpr RouteColumns kIpv4Columns{
    .header = true, .destination = 1, .prefix = 7, .flags = 3, .interface = 0};
// /proc/net/ipv6_route: destination, prefix length, source, source prefix, next hop, metric,
// refcount, use, flags, interface; no header.
constexpr RouteColumns kIpv6Columns{
    .header = false, .destination = 0, .prefix = 1, .flags = 8, .interface = 9};

bool isAllZero(std::string_view hex) {
  return hex.find_first_not_of('0') == std::string_view::npos;
}

bool tableHasDefault(std::string_view table, const RouteColumns& columns) {
  std::istringstream lines{std::string(table)};
  std::string line;
  // Only the IPv4 table has a header line to skip.
  if (columns.header) std::getline(lines, line);
  // The fewest fields a row needs so every column index is valid: 8 for IPv4 (mask at 7) and 10
  // for IPv6 (interface at 9). Shorter rows are skipped.
  const std::size_t needed =
      std::max({columns.destination, columns.prefix, columns.flags, columns.interface}) + 1;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    const std::vector<std::string> fields{std::istream_iterator<std::string>(in), {}};
    if (fields.size() < needed) continue;
    // Flags are hexadecimal in both tables; an unparsable field gives 0, which fails the RTF_UP
    // test.
    const unsigned long flags = std::strtoul(fields[columns.flags].c_str(), nullptr, 16);
    // A default route has an all-zero destination and prefix. In IPv4 that is destination 00000000
    // with mask 00000000; in IPv6 it is the zero address with prefix length 00. The route must
    // also be up, not a reject route, and not on "lo".
    if (isAllZero(fields[columns.destination]) && isAllZero(fields[columns.prefix]) &&
        (flags & RTF_UP) != 0 && (flags & RTF_REJECT) == 0 && fields[columns.interface] != "lo") {
      return true;
    }
  }
  return false;
}

}  // namespace

Reachability& Reachability::shared() {
  // Never destroyed: its timer must not outlive the main run loop at exit.
  static Reachability& instance = *new Reachability();
  return instance;
}

NetworkStatus Reachability::systemStatus() {
  // The offline switch outranks the environment, so turning it on wins even when the variable says
  // "wifi".
  if (OfflineSwitch::isOn()) return NetworkStatus::NotReachable;
  if (const auto forced = environmentOverride()) return *forced;
  // Both tables are read on every call; the && skips reading them when no interface is up.
  const bool reachable = hasInterfaceUp() && hasDefaultRoute(readFile("/proc/net/route"),
                                                             readFile("/proc/net/ipv6_route"));
  // Linux gives no Wi-Fi/WWAN distinction here, so any reachable network is reported as Wi-Fi.
  return reachable ? NetworkStatus::ReachableViaWiFi : NetworkStatus::NotReachable;
}

bool Reachability::hasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
  return tableHasDefault(ipv4Routes, kIpv4Columns) || tableHasDefault(ipv6Routes, kIpv6Columns);
}

Reachability::Reachability(Probe probe) {
  setProbe(std::move(probe));
}

void Reachability::setProbe(Probe probe) {
  // An empty std::function would throw when polled, so it is replaced by the system probe.
  probe_ = probe ? std::move(probe) : Probe(systemStatus);
}

void Reachability::startMonitoring() {
  // Starting twice keeps the running timer and does not reset what was reported.
  if (timer_) return;
  // With nothing remembered, the first poll reports whatever the probe says, even if it matches an
  // earlier report.
  reported_.reset();
  timer_ = Timer::scheduled(kPollInterval, true, RunLoopMode::Common, [this] { poll(); });
  // The first report comes on the next pass, after the caller has installed its block.
  timer_->setFireDate(RunLoop::main().now());
}

void Reachability::stopMonitoring() {
  // Destroying the scoped timer stops polling; reported_ is kept until the next start.
  timer_.reset();
}

void Reachability::poll() {
  const NetworkStatus status = probe_();
  // On a first poll reported_ is empty, so the comparison is false and the status is reported.
  if (reported_ == status) return;
  reported_ = status;
  // The status is remembered even with no block installed, so a block set later hears only later
  // changes.
  if (block_) block_(status);
}

}  // namespace platform
