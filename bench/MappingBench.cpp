// Mapping a "walker/available-orders" reply of 200 orders into Orders (the platform's parse into
// Values plus the reflective mapping) against parsing the same bytes alone with the JSON library.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "bench/PairedRun.h"
#include "bench/SampleOrders.h"
#include "platform/foundation/Json.h"

namespace {

constexpr std::size_t kOrders = 200;
constexpr double kRatioLimit = 3.0;

void BM_MapAvailableOrders(benchmark::State& state) {
  const std::string body = SampleOrders::availableOrdersReply(kOrders);
  PairedRun run(state, kRatioLimit);
  for (auto _ : state) {
    run.baseline([&] { benchmark::DoNotOptimize(nlohmann::json::parse(body)); });
    run.subject([&] {
      benchmark::DoNotOptimize(SampleOrders::mapAvailableOrders(
          platform::Json::parse(body).value_or(platform::Value())));
    });
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_MapAvailableOrders)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
