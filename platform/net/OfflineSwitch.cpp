/*
 * Keeps one process-wide offline flag, read from the environment on first use and changed by set()
 * afterwards. It is atomic, so any thread may read or set it.
 */
#include "platform/net/OfflineSwitch.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

std::atomic<bool>& offline() {
  // The static initializer runs once, thread-safely, on the first isOn() or set(). A later change
  // to the environment variable is not seen.
  static std::atomic<bool> on = [] {
    const char* network = std::getenv("VARLO_NETWORK");
    return network != nullptr && std::string_view(network) == "offline";
  }();
  return on;
}

}  // namespace

bool OfflineSwitch::isOn() {
  return offline();
}

void OfflineSwitch::set(bool on) {
  offline() = on;
}

}  // namespace platform
