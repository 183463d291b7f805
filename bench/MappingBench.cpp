// Mapping a "walker/available-orders" reply of 200 orders into Orders (the platform's parse into
// Values plus the reflective mapping) against the floor: simdjson parsing the same bytes alone,
// with a parser kept from one reply to the next. A general-purpose JSON library's parse of the
// same bytes into its own document (nlohmann's) is timed apart, so that its heap use does not
// fall on the pair, and shown beside them.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/PairedRun.h"
#include "bench/SampleOrders.h"
#include "platform/foundation/Json.h"

namespace {

constexpr std::size_t kOrders = 200;
constexpr double kRatioLimit = 5.0;

const std::string& reply() {
  static const std::string body = SampleOrders::availableOrdersReply(kOrders);
  return body;
}

void BM_MapAvailableOrders(benchmark::State& state) {
  const std::string& body = reply();
  simdjson::dom::parser parser;
  PairedRun run(state, kRatioLimit);
  for (auto _ : state) {
    run.baseline([&] {
      simdjson::dom::element root;
      if (parser.parse(body).get(root) != simdjson::SUCCESS) {
        state.SkipWithError("simdjson refused the reply");
      }
      benchmark::DoNotOptimize(root);
    });
    run.subject([&] {
      benchmark::DoNotOptimize(SampleOrders::mapAvailableOrders(
          platform::Json::parse(body).value_or(platform::Value())));
    });
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_MapAvailableOrders)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state) {
  const std::string& body = reply();
  std::vector<double> seconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(nlohmann::json::parse(body));
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["nlohmann_parse_ms"] = PairedRun::median(seconds) * 1e3;
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

}  // namespace
