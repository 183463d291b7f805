/*
 * Turns the device's command-line arguments into DeviceOptions: flags set booleans, and the five
 * options that take a value consume the next argument through take, which checks and stores it.
 * Parsing stops at the first error, whose text stays in options.error for the caller to print
 * beside usage.
 */
#include "platform/device/DeviceOptions.h"

#include <charconv>
#include <cmath>

#include "platform/foundation/Json.h"

namespace platform::device {

namespace {

// A size of the screen: a positive number of points.
std::optional<double> points(std::string_view text) {
  // The whole text must be one number: "12px", "inf", "nan", "0" and "-5" are all refused.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0) {
    return std::nullopt;
  }
  return value;
}

// Takes the value of the option `name`; the error when it is not one.
std::string take(DeviceOptions& options, std::string_view name, std::string_view value) {
  if (name == "--script") {
    options.script = value;
  } else if (name == "--push") {
    const std::optional<Value> payload = Json::parse(value);
    if (!payload || !payload->isDictionary()) return "--push needs a JSON object";
    options.launchPush = payload->dictionary();
  } else if (name == "--location") {
    // Only the two start states are accepted; on and allow are what the device has without the
    // option.
    if (value != "off" && value != "denied") return "--location needs off or denied";
    options.locating =
        value == "off" ? command::Locating::Setting::Off : command::Locating::Setting::Deny;
  } else if (std::optional<double> size = points(value)) {
    (name == "--width" ? options.width : options.height) = size;
  } else {
    return std::string(name) + " needs a positive number of points";
  }
  return {};
}

bool takesValue(std::string_view name) {
  return name == "--script" || name == "--width" || name == "--height" || name == "--push" ||
         name == "--location";
}

}  // namespace

DeviceOptions DeviceOptions::parse(std::span<const std::string_view> args) {
  DeviceOptions options;
  // The loop stops at the first error; later arguments are not looked at.
  for (std::size_t i = 0; i < args.size() && options.error.empty(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--offline") {
      options.offline = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (!takesValue(arg)) {
      options.error = "unknown option " + std::string(arg);
    } else if (i + 1 == args.size()) {
      options.error = std::string(arg) + " needs a value";
    } else {
      // The ++i skips the consumed value; an empty text from take lets the loop go on.
      options.error = take(options, arg, args[++i]);
    }
  }
  return options;
}

std::string DeviceOptions::usage(std::string_view program) {
  return "usage: " + std::string(program) +
         " [--script FILE] [--quiet] [--width POINTS] [--height POINTS]\n"
         "       [--push JSON] [--offline] [--location off|denied]\n"
         "  Runs the application and prints its screen as text after each change.\n"
         "  Without --script the commands come from the terminal; type help to list them.\n"
         "  There a change that only moves a clock prints just the lines that moved (~).\n"
         "  --quiet prints the screen only for show and a missed expectation.\n"
         "  --push starts the application as launched by that remote notification.\n"
         "  --offline starts the device without a network (network on brings it back).\n"
         "  --location starts it with location services off or locating denied.\n"
         "  A script stops with status 1 at the first command that fails.\n";
}

}  // namespace platform::device
