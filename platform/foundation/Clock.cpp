/*
 * Reads std::chrono::system_clock as a double count of seconds, keeping fractions of a second.
 */
#include "platform/foundation/Clock.h"

#include <chrono>

namespace platform {

Date SystemClock::now() const {
  using std::chrono::duration;
  return duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
