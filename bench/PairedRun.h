// PairedRun: times a subject and its baseline in the same benchmark run, alternating them in every
// iteration, so that machine noise (frequency changes, other processes, cache warmth) falls on
// both and cancels in their ratio. The iteration time is the subject's; the counters say the
// medians of both, their ratio and the limit the ratio must stay within.
//
//   static void BM_Mapping(benchmark::State& state) {
//     PairedRun run(state, 3.0);
//     for (auto _ : state) {
//       run.baseline([&] { benchmark::DoNotOptimize(nlohmann::json::parse(bytes)); });
//       run.subject([&] { benchmark::DoNotOptimize(mapReply(bytes)); });
//     }
//   }   // counters: measured_ms, baseline_ms, ratio, ratio_limit
//   BENCHMARK(BM_Mapping)->UseManualTime()->Unit(benchmark::kMillisecond);
//
// One benchmark thread.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

class PairedRun final {
 public:
  PairedRun(benchmark::State& state, double ratioLimit) : state_(state), limit_(ratioLimit) {}
  PairedRun(const PairedRun&) = delete;
  PairedRun& operator=(const PairedRun&) = delete;
  ~PairedRun() { report(); }

  template <class Body>
  void baseline(Body&& body) {
    baselines_.push_back(secondsOf(std::forward<Body>(body)));
  }
  // Also the iteration's time: benchmarks using it say UseManualTime().
  template <class Body>
  void subject(Body&& body) {
    const double seconds = secondsOf(std::forward<Body>(body));
    subjects_.push_back(seconds);
    state_.SetIterationTime(seconds);
  }

  // The median of the seconds; 0 for none.
  static double median(std::vector<double> seconds);

 private:
  template <class Body>
  static double secondsOf(Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  void report();

  benchmark::State& state_;
  double limit_ = 0;
  std::vector<double> subjects_;
  std::vector<double> baselines_;
};
