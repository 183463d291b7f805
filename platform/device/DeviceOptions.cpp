#include "platform/device/DeviceOptions.h"

#include <charconv>
#include <cmath>

namespace platform::device {

namespace {

// A size of the screen: a positive number of points.
std::optional<double> points(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

DeviceOptions DeviceOptions::parse(std::span<const std::string_view> args) {
  DeviceOptions options;
  for (std::size_t i = 0; i < args.size() && options.error.empty(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg != "--script" && arg != "--width" && arg != "--height") {
      options.error = "unknown option " + std::string(arg);
    } else if (i + 1 == args.size()) {
      options.error = std::string(arg) + " needs a value";
    } else if (const std::string_view value = args[++i]; arg == "--script") {
      options.script = value;
    } else if (std::optional<double> size = points(value)) {
      (arg == "--width" ? options.width : options.height) = size;
    } else {
      options.error = std::string(arg) + " needs a positive number of points";
    }
  }
  return options;
}

std::string DeviceOptions::usage(std::string_view program) {
  return "usage: " + std::string(program) +
         " [--script FILE] [--quiet] [--width POINTS] [--height POINTS]\n"
         "  Runs the application and prints its screen as text after each change.\n"
         "  Without --script the commands come from the terminal; type help to list them.\n"
         "  --quiet prints the screen only for show and a missed expectation.\n"
         "  A script stops with status 1 at the first command that fails.\n";
}

}  // namespace platform::device
