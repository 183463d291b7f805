// DeviceProcess: the varlo device run as a process of its own, with a script, in a working folder
// and with environment variables of its own, its printed screens read as they come. It measures
// what a person would notice: how soon a screen appears and how much memory the device holds.
//
//   DeviceProcess device(VARLO_EXECUTABLE, {"--script", script}, folder, {{"VARLO_DATA_DIR",
//   data}}); if (device.waitForOutput("[startReceivingBtn]", 20)) listeningAfter =
//   device.secondsSinceStart(); long kb = device.residentKb(); int status = device.finish();
//
// One thread. The process is killed when the object goes while it still runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class DeviceProcess final {
 public:
  DeviceProcess(const std::string& executable, const std::vector<std::string>& arguments,
                const std::filesystem::path& folder,
                const std::map<std::string, std::string>& environment);
  DeviceProcess(const DeviceProcess&) = delete;
  DeviceProcess& operator=(const DeviceProcess&) = delete;
  ~DeviceProcess();

  bool started() const { return pid_ > 0; }
  // Reads the device's output until it holds the text; false when the process ended or the
  // seconds passed first.
  bool waitForOutput(std::string_view text, double seconds);
  double secondsSinceStart() const;
  // The resident memory of the running process (VmRSS); 0 once it has ended.
  long residentKb() const;
  // Waits for the process to end (reading what it still prints); its exit status, -1 when it did
  // not exit normally.
  int finish();

 private:
  // Reads what is available within the seconds; false at the end of the output.
  bool readSome(double seconds);

  pid_t pid_ = -1;
  int output_ = -1;
  std::string printed_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
