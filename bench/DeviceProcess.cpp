/*
 * Spawns the executable with posix_spawn, its standard output piped back here and its standard
 * error sent to /dev/null, and gathers that output into printed_ through timed polls.
 * waitForOutput and finish both read through readSome, which closes the pipe at end of output.
 * residentKb reads /proc for the pid, and the destructor kills and reaps a process that finish has
 * not reaped.
 */
#include "bench/DeviceProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>

extern char** environ;

namespace {

// The process's environment with the given variables set.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& overrides) {
  std::vector<std::string> variables;
  // An inherited variable whose name is overridden is dropped, so each override appears once; an
  // entry without '=' is compared whole.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable(*entry);
    if (!overrides.contains(variable.substr(0, variable.find('=')))) variables.push_back(variable);
  }
  for (const auto& [name, value] : overrides) variables.push_back(name + "=" + value);
  return variables;
}

// The pointers point into texts, which must outlive the array and stay unchanged; the trailing
// null ends the list as exec expects.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

DeviceProcess::DeviceProcess(const std::string& executable,
                             const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder,
                             const std::map<std::string, std::string>& environment) {
  int channel[2];
  // On failure pid_ and output_ stay -1, so started() is false.
  if (::pipe2(channel, O_CLOEXEC) != 0) return;
  std::vector<std::string> argv{executable};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = environmentWith(environment);
  std::vector<char*> argvPointers = pointersTo(argv);
  std::vector<char*> envpPointers = pointersTo(envp);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  start_ = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argvPointers.data(),
                                  envpPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(channel[1]);
  // With the parent's write end closed, a read sees end of output once the child side closes its
  // copy.
  if (spawned != 0) {
    pid_ = -1;
    ::close(channel[0]);
    return;
  }
  output_ = channel[0];
}

DeviceProcess::~DeviceProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) ::close(output_);
}

bool DeviceProcess::readSome(double seconds) {
  if (output_ < 0) return false;
  pollfd ready{.fd = output_, .events = POLLIN, .revents = 0};
  // A timeout or a poll error counts as not ended: true with nothing read.
  if (::poll(&ready, 1, static_cast<int>(seconds * 1000)) <= 0) return true;
  std::array<char, 4096> buffer{};
  const ssize_t count = ::read(output_, buffer.data(), buffer.size());
  // End of file or a read error closes the pipe, so later calls return false at once.
  if (count <= 0) {
    ::close(output_);
    output_ = -1;
    return false;
  }
  printed_.append(buffer.data(), static_cast<std::size_t>(count));
  return true;
}

bool DeviceProcess::waitForOutput(std::string_view text, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (printed_.find(text) == std::string::npos) {
    const double left =
        std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
    // Each pass polls only for the time left, so 20 seconds with 3 already spent polls at most 17
    // more.
    if (left <= 0 || !readSome(left)) return false;
  }
  return true;
}

double DeviceProcess::secondsSinceStart() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

long DeviceProcess::residentKb() const {
  if (pid_ <= 0) return 0;
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The line reads like "VmRSS:  1234 kB"; stol skips the blanks and stops at the unit.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

int DeviceProcess::finish() {
  if (pid_ <= 0) return -1;
  while (readSome(1.0)) {
  }
  int status = 0;
  const pid_t ended = ::waitpid(pid_, &status, 0);
  // Cleared so the destructor neither kills nor waits again.
  pid_ = -1;
  return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
