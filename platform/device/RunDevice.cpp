/*
 * Builds and runs the device executable: parses the arguments, sizes the screen, restores the
 * stored location answer and applies the start options, launches the application, then hands
 * control to a Device reading a script or the terminal. Permission, network and location are set
 * before Application::run so the launch already sees them, and the permission is saved only after
 * the device stops. The position command feeds LocationSource, and the server command sends its
 * request through a CurlTransport to the bundle's ServerBaseAddress setting.
 */
#include "platform/device/RunDevice.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/DeviceOptions.h"
#include "platform/device/LocationPermissionStore.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Directories.h"
#include "platform/location/LocationSource.h"
#include "platform/net/CurlTransport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace platform::device {

namespace {

// Kept apart from the 1 a failed script returns: a bad command line or an unreadable script.
constexpr int kUsageStatus = 2;
constexpr const char* kLocationPermissionFile = "device-location-permission";

void sizeScreen(const DeviceOptions& options) {
  // With neither size the screen keeps its bounds; with one, the other comes from kDefaultBounds,
  // so --width 320 gives 320 by the default height.
  if (!options.width && !options.height) return;
  const ui::Rect phone = ui::Screen::kDefaultBounds;
  ui::Screen::setMainBounds(
      {0, 0, options.width.value_or(phone.width()), options.height.value_or(phone.height())});
}

// The device as the options say it stands when the application starts.
void setUpBeforeLaunch(const DeviceOptions& options) {
  // The texts perform returns are not checked here.
  if (options.offline) CommandInterpreter::perform(command::Network{.online = false});
  if (options.locating) CommandInterpreter::perform(command::Locating{*options.locating});
}

// Why the server refused a scenario's request: the transport's words, then what the server said.
std::string refusalText(const TransportError& error) {
  // With no message and status 500 with body "down", the text is "HTTP status 500: down".
  std::string text =
      error.message.empty() ? "HTTP status " + std::to_string(error.status) : error.message;
  if (!error.body.empty()) text += ": " + error.body;
  return text;
}

Dictionary launchOptions(const DeviceOptions& options) {
  Dictionary launch;
  if (options.launchPush) launch.set(ui::kLaunchOptionsRemoteNotificationKey, *options.launchPush);
  return launch;
}

}  // namespace

int runDevice(std::shared_ptr<ui::ApplicationDelegate> delegate, int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  // With an empty argv the program is named "varlo" and no argument is skipped.
  const std::string_view program = arguments.empty() ? "varlo" : arguments.front();
  const std::vector<std::string_view> args(arguments.begin() + (arguments.empty() ? 0 : 1),
                                           arguments.end());
  const DeviceOptions options = DeviceOptions::parse(args);
  // help wins over an error, so --help beside a bad option still prints usage and returns 0.
  if (options.help) {
    std::cout << DeviceOptions::usage(program) << '\n' << CommandInterpreter::help();
    return 0;
  }
  if (!options.error.empty()) {
    std::cerr << program << ": " << options.error << '\n' << DeviceOptions::usage(program);
    return kUsageStatus;
  }
  std::ifstream script;
  if (!options.script.empty()) {
    script.open(options.script);
    // Checked before anything launches, so a wrong path exits without starting the application.
    if (!script) {
      std::cerr << program << ": cannot read the script " << options.script << '\n';
      return kUsageStatus;
    }
  }
  sizeScreen(options);
  const LocationPermissionStore permission(Directories::preferences() / kLocationPermissionFile);
  permission.restore();
  setUpBeforeLaunch(options);
  ui::Application::shared().run(std::move(delegate), launchOptions(options));
  Device device(std::cout, std::cerr, options.quiet);
  device.onPosition = [](double latitude, double longitude) {
    location::LocationSource::shared().setPosition(latitude, longitude);
  };
  // The scenario's line to the server, which stays up while the device is offline.
  device.onServer = [transport = std::make_shared<CurlTransport>(CurlTransport::Reach::Always)](
                        const command::Server& request, std::function<void(std::string)> done) {
    // The path is appended to the base address as given.
    transport->send({.url = Bundle::setting("ServerBaseAddress").description() + request.path,
                     .form = request.form,
                     .extraContentTypes = {"text/plain", "text/html"}},
                    [done = std::move(done), path = request.path](
                        const Value&, const std::optional<TransportError>& error) {
                      // No error means the server accepted the request: an empty text tells the
                      // device it succeeded.
                      if (!error) return done({});
                      done(path + ": " + refusalText(*error));
                    });
  };
  const int status =
      options.script.empty() ? device.runTerminal(STDIN_FILENO) : device.runScript(script);
  // Runs after either loop returns, including a script stopped by a failed command.
  permission.save();
  return status;
}

}  // namespace platform::device
