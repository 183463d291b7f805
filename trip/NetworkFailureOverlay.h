// NetworkFailureOverlay: the trip screens' word that a request failed: "网络故障，请检查网络" as a
// text overlay on the window's root view for 2.0 s.
//
//   NetworkFailureOverlay::show();
//
// Main thread only.
#pragma once

#include "platform/foundation/Clock.h"

namespace NetworkFailureOverlay {

inline constexpr const char* kText = "网络故障，请检查网络";
inline constexpr platform::TimeInterval kSeconds = 2.0;

void show();

}  // namespace NetworkFailureOverlay
