// StandinSandbox: what a device run against the local stand-in server needs, as the device
// scenarios have it: a fresh stand-in server in this process, an empty data folder, and a
// settings file that points every server address of the application at that server. A driver's
// login can be stored first, as a run that logged him in leaves it.
//
//   StandinSandbox sandbox;
//   sandbox.storeSession("13300000000", "123456");
//   DeviceProcess device(VARLO_EXECUTABLE, {"--script", script}, folder, sandbox.environment());
//
// Main thread.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/TestFiles.h"
#include "tools/standin-server/StandinServer.h"

class StandinSandbox final {
 public:
  StandinSandbox();
  StandinSandbox(const StandinSandbox&) = delete;
  StandinSandbox& operator=(const StandinSandbox&) = delete;

  // Stores the driver's login in the data folder (the scenarios' seed-session.sh); false when
  // that failed.
  bool storeSession(const std::string& phone, const std::string& password);
  // The variables a device run needs: its data folder, its settings and resources, a network.
  std::map<std::string, std::string> environment() const;
  const std::filesystem::path& dataFolder() const { return data_.path(); }

 private:
  support::TempFolder data_;
  support::TempFolder settings_;
  standin::StandinServer server_;
};
