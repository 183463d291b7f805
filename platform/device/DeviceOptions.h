// DeviceOptions: the command line of a device executable.
//
//   std::vector<std::string_view> args{"--script", "login.script", "--quiet", "--offline"};
//   DeviceOptions options = DeviceOptions::parse(args);
//   if (!options.error.empty()) std::cerr << options.error << '\n' <<
//   DeviceOptions::usage("varlo");
//
// Any thread.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/device/CommandInterpreter.h"
#include "platform/foundation/Value.h"

namespace platform::device {

struct DeviceOptions {
  // The script to run; empty: commands come from the terminal.
  std::string script;
  // Print the screen only when asked (show, or a missed expectation).
  bool quiet = false;
  bool help = false;
  // The screen's size in points; the default phone's where not given.
  std::optional<double> width;
  std::optional<double> height;
  // The application starts as launched by this push (the launch options' remote notification).
  std::optional<Dictionary> launchPush;
  // The device starts offline.
  bool offline = false;
  // How location stands at start: services off, or locating denied; as it is when none.
  std::optional<command::Locating::Setting> locating;
  // Why the command line was refused; empty when it was not.
  std::string error;

  // The arguments after the program's name.
  static DeviceOptions parse(std::span<const std::string_view> args);
  static std::string usage(std::string_view program);
};

}  // namespace platform::device
