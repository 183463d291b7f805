// The device's start with no server reachable: from launching the application delegate to its
// first rendered screen, measured in a fresh process each time (a forked child with an empty data
// folder, so every start is a first, cold one), and the resident memory of the varlo device run
// with a script that quits once the first screen is up.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/ClosedPort.h"
#include "bench/PairedRun.h"
#include "platform/device/ScreenRenderer.h"
#include "platform/ui/Application.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedSettings.h"
#include "tests/support/TestFiles.h"
#include "varlo/WholeApplication.h"

extern char** environ;

namespace {

using support::ScopedEnvironment;
using support::ScopedSettings;
using support::TempFolder;

constexpr double kFirstScreenLimitMs = 50;
constexpr double kResidentLimitMb = 30;
// The welcome screen, by its login button.
constexpr std::string_view kWelcomeScreen = "btnLogin";

// Every server address points at a closed local port, for the whole program.
class NoServer final {
 public:
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  TempFolder folder_;
  ClosedPort port_;
  ScopedSettings settings_{port_.settings()};
};

const NoServer& noServer() {
  static const NoServer shared;
  return shared;
}

// What a child reports of its start.
struct Launch {
  double seconds = 0;
  long residentKb = 0;
  bool welcomeShown = false;
};

long residentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// The start as the varlo executable makes it: the whole application, then the launch, then the
// screen.
Launch launchAndRender() {
  const auto start = std::chrono::steady_clock::now();
  platform::ui::Application::shared().run(WholeApplication::create());
  const std::string screen = platform::device::ScreenRenderer::render();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), residentKb(), screen.find(kWelcomeScreen) != std::string::npos};
}

void silence() {
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ::dup2(null, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
}

// One start in a forked child (this process has no other thread to lose); none when the child
// failed.
std::optional<Launch> coldLaunch() {
  int channel[2];
  if (::pipe2(channel, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    silence();
    const Launch launch = launchAndRender();
    const bool sent = ::write(channel[1], &launch, sizeof launch) == sizeof launch;
    ::_exit(sent ? 0 : 1);  // no teardown: the start is all that is measured
  }
  ::close(channel[1]);
  Launch launch;
  const bool received = child > 0 && ::read(channel[0], &launch, sizeof launch) == sizeof launch;
  ::close(channel[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return launch;
}

void BM_StartToFirstScreen(benchmark::State& state) {
  noServer();
  std::vector<double> seconds;
  long largestKb = 0;
  for (auto _ : state) {
    TempFolder data;
    ScopedEnvironment environment;
    environment.set("VARLO_DATA_DIR", data.path().string());
    const std::optional<Launch> launch = coldLaunch();
    if (!launch || !launch->welcomeShown) {
      state.SkipWithError("the start did not reach the welcome screen");
      break;
    }
    state.SetIterationTime(launch->seconds);
    seconds.push_back(launch->seconds);
    largestKb = std::max(largestKb, launch->residentKb);
  }
  state.counters["first_screen_ms"] = PairedRun::median(seconds) * 1e3;
  state.counters["first_screen_ms_limit"] = kFirstScreenLimitMs;
  state.counters["first_screen_rss_mb"] = static_cast<double>(largestKb) / 1024;
}
BENCHMARK(BM_StartToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Runs the device until its script quits; the peak resident memory in kilobytes, none when it
// could not run or failed.
std::optional<long> devicePeakKb(const std::filesystem::path& script) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = VARLO_EXECUTABLE;
  std::string quiet = "--quiet";
  std::string option = "--script";
  std::string path = script.string();
  char* argv[] = {program.data(), quiet.data(), option.data(), path.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return usage.ru_maxrss;
}

void BM_DeviceResidentMemory(benchmark::State& state) {
  const std::filesystem::path script = noServer().folder() / "quit.script";
  std::ofstream(script) << "expect " << kWelcomeScreen << "\nquit\n";
  long largestKb = 0;
  for (auto _ : state) {
    TempFolder data;
    ScopedEnvironment environment;
    environment.set("VARLO_DATA_DIR", data.path().string());
    const std::optional<long> peak = devicePeakKb(script);
    if (!peak) {
      state.SkipWithError("the device did not run its quit script");
      break;
    }
    largestKb = std::max(largestKb, *peak);
  }
  state.counters["rss_mb"] = static_cast<double>(largestKb) / 1024;
  state.counters["rss_mb_limit"] = kResidentLimitMb;
}
BENCHMARK(BM_DeviceResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
