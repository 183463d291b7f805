// runDevice: the main() of a device executable. It reads the options (DeviceOptions), sizes the
// screen, launches the application with the delegate and runs the device on the real clock,
// from a script or from the terminal.
//
//   int main(int argc, char** argv) {
//     return platform::device::runDevice(std::make_shared<VLAppDelegate>(), argc, argv);
//   }
//
// Returns the process's exit status: 0 when done, 1 when a command of a script failed, 2 for a
// bad command line or an unreadable script. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/ApplicationDelegate.h"

namespace platform::device {

int runDevice(std::shared_ptr<ui::ApplicationDelegate> delegate, int argc, char** argv);

}  // namespace platform::device
