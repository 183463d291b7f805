// The device as a driver meets it, against the local stand-in server: the resident memory the
// device holds at the end of the new driver's whole road (the device scenario new_driver_road: a
// first run up to his approval, then a second run on the same data), and how soon the listening
// screen shows after a start with a stored login.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/DeviceProcess.h"
#include "bench/PairedRun.h"
#include "bench/StandinSandbox.h"
#include "tests/support/TestFiles.h"

namespace {

using support::TempFolder;

constexpr double kRoadResidentLimitMb = 40;
constexpr double kListeningLimitMs = 500;
constexpr double kRoadSeconds = 300;
constexpr double kStartSeconds = 30;
// Appended to the road's second run: once the device echoes it, every step of the road is done.
constexpr const char* kRoadDone = "wait 2.25";
// What the listening screen shows of itself as soon as it is up.
constexpr const char* kListeningScreen = "[startReceivingBtn]";
constexpr const char* kRoadScript = "new_driver_road.script";
constexpr const char* kRoadRestart = "new_driver_road.restart";

const std::filesystem::path kScenarios = VARLO_DEVICE_SCENARIOS;

// The road's second run with the end marker after its last step, in `folder`.
std::filesystem::path roadRestart(const std::filesystem::path& folder) {
  const std::filesystem::path script = folder / kRoadRestart;
  std::ofstream(script) << support::readBytes(kScenarios / kRoadRestart) << '\n'
                        << kRoadDone << '\n';
  return script;
}

// The device run to the end of a script against the sandbox; whether the script passed.
bool runToEnd(const StandinSandbox& sandbox, const std::filesystem::path& script) {
  DeviceProcess device(VARLO_EXECUTABLE, {"--script", script.string()}, kScenarios,
                       sandbox.environment());
  return device.finish() == 0;
}

void BM_NewDriverRoadResidentMemory(benchmark::State& state) {
  TempFolder scripts;
  const std::filesystem::path restart = roadRestart(scripts.path());
  long residentKb = 0;
  for (auto _ : state) {
    StandinSandbox sandbox;
    if (!runToEnd(sandbox, kScenarios / kRoadScript)) {
      state.SkipWithError("the new driver did not reach his approval");
      break;
    }
    DeviceProcess device(VARLO_EXECUTABLE, {"--script", restart.string()}, kScenarios,
                         sandbox.environment());
    if (!device.waitForOutput(std::string("> ") + kRoadDone, kRoadSeconds)) {
      state.SkipWithError("the device did not walk the new driver's road");
      break;
    }
    residentKb = device.residentKb();
    if (residentKb == 0) {
      state.SkipWithError("the device's resident memory could not be read");
      break;
    }
    if (device.finish() != 0) {
      state.SkipWithError("the new driver's road failed");
      break;
    }
  }
  state.counters["rss_mb"] = static_cast<double>(residentKb) / 1024;
  state.counters["rss_mb_limit"] = kRoadResidentLimitMb;
}
BENCHMARK(BM_NewDriverRoadResidentMemory)->Unit(benchmark::kSecond)->Iterations(1);

void BM_StartToListeningWithStoredLogin(benchmark::State& state) {
  TempFolder scripts;
  const std::filesystem::path script = scripts.path() / "listen.script";
  std::ofstream(script) << "expect 听单中 " << kStartSeconds << "\nquit\n";
  std::vector<double> seconds;
  for (auto _ : state) {
    StandinSandbox sandbox;
    if (!sandbox.storeSession("13300000000", "123456")) {
      state.SkipWithError("the login could not be stored");
      break;
    }
    DeviceProcess device(VARLO_EXECUTABLE, {"--script", script.string()}, kScenarios,
                         sandbox.environment());
    if (!device.waitForOutput(kListeningScreen, kStartSeconds)) {
      state.SkipWithError("the listening screen did not show");
      break;
    }
    seconds.push_back(device.secondsSinceStart());
    state.SetIterationTime(seconds.back());
    device.finish();
  }
  state.counters["listening_ms"] = PairedRun::median(seconds) * 1e3;
  state.counters["listening_ms_limit"] = kListeningLimitMs;
}
BENCHMARK(BM_StartToListeningWithStoredLogin)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace
