/*
 * Turns the paired timings into counters: each side's median in milliseconds, their ratio and its
 * limit.
 */
#include "bench/PairedRun.h"

#include <algorithm>

double PairedRun::median(std::vector<double> seconds) {
  if (seconds.empty()) return 0;
  const auto middle = seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2);
  // For an even count this takes the upper middle value, e.g. the third of four, without
  // averaging.
  std::nth_element(seconds.begin(), middle, seconds.end());
  return *middle;
}

void PairedRun::report() {
  const double measured = median(subjects_);
  const double baseline = median(baselines_);
  state_.counters["measured_ms"] = measured * 1e3;
  state_.counters["baseline_ms"] = baseline * 1e3;
  state_.counters["ratio"] = baseline > 0 ? measured / baseline : 0;
  state_.counters["ratio_limit"] = limit_;
}
