#include "bench/StandinSandbox.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/foundation/PropertyList.h"

namespace {

constexpr const char* kSettingsFile = "settings.plist";

}  // namespace

StandinSandbox::StandinSandbox() {
  // server_ is declared after both folders, so by the time this body runs the folders exist and
  // the server is already constructed.
  const std::string base = server_.baseUrl();
  const platform::Dictionary addresses{{"ServerBaseAddress", base},
                                       {"ServerSecondBaseAddress", base},
                                       {"GeocoderAddress", base + "geocoder/"},
                                       {"StorageBaseAddress", base + "storage/"},
                                       {"AppStoreLookupAddress", base + "lookup"}};
  platform::PropertyList::writeFile(settings_.path() / kSettingsFile, addresses);
}

bool StandinSandbox::storeSession(const std::string& phone, const std::string& password) {
  std::string program = VARLO_DEVICE_SCENARIOS "/seed-session.sh";
  std::vector<std::string> arguments{program, phone, password};
  std::vector<char*> argv;
  // posix_spawn takes mutable char pointers, so the strings are kept alive in arguments and their
  // data() is passed, with a null terminator.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // The script sees only these two variables, not this process's environment.
  std::vector<std::string> variables{"VARLO_DATA_DIR=" + data_.path().string(),
                                     "PATH=/usr/bin:/bin"};
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
    return false;
  }
  int status = 0;
  // Fails if the spawn fails, if the child did not exit normally, or if it exited with a nonzero
  // status.
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::map<std::string, std::string> StandinSandbox::environment() const {
  return {{"VARLO_DATA_DIR", data_.path().string()},
          {"VARLO_SETTINGS_FILE", (settings_.path() / kSettingsFile).string()},
          {"VARLO_RESOURCES_DIR", VARLO_RESOURCES},
          {"VARLO_NETWORK", "wifi"}};
}
