// DeviceOptions: the command line of a device executable.
//
//   std::vector<std::string_view> args{"--script", "login.script", "--quiet"};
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
  // Why the command line was refused; empty when it was not.
  std::string error;

  // The arguments after the program's name.
  static DeviceOptions parse(std::span<const std::string_view> args);
  static std::string usage(std::string_view program);
};

}  // namespace platform::device
