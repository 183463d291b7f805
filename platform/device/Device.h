// Device: the terminal stand-in for the phone. It runs the commands of a script or of a person at
// the terminal against the running application (see CommandInterpreter for the language), keeps
// the main run loop going between them, and prints the screen each time it changes.
//
//   Application::shared().run(delegate);            // the application launches
//   Device device(std::cout, std::cerr);
//   device.onPosition = [&](double lat, double lon) { locations.deliver(lat, lon); };
//   std::ifstream script("login.script");
//   return device.runScript(script);                // 0, or 1 at the first failed command
//
// Each command gets a short settling run of the loop, so the next one sees its effects. Time is
// the main run loop's clock: the real one in the device, a manual one in tests. Main thread only.
//
// At the terminal (runTerminal) the device shows a prompt while it waits for a command, and a
// change that only moves clocks (ClockLines) prints just the lines that moved, each after "~ ",
// at most every kClockLinesSeconds while time passes, so that a ticking countdown does not scroll
// away what the person types; what an action changed on the spot shows once it has settled. A
// script prints every change whole.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/device/CommandInterpreter.h"
#include "platform/foundation/Clock.h"

namespace platform::device {

// Where the position command put the device.
using DevicePosition = command::Position;

class Device final {
 public:
  enum class Status { Done, Failed, Quit };

  // How long the loop runs after each command, and between looks at the screen while waiting.
  static constexpr TimeInterval kSettleSeconds = 0.1;
  static constexpr TimeInterval kSliceSeconds = 0.05;
  // At the terminal: how often lines that only moved clocks are printed at most.
  static constexpr TimeInterval kClockLinesSeconds = 5;
  // Printed while the terminal waits for a command, and before each line that moved.
  static constexpr std::string_view kPrompt = "> ";
  static constexpr std::string_view kMovedLineMark = "~ ";

  // `quiet` prints the screen only when asked (show, or a missed expectation).
  Device(std::ostream& out, std::ostream& err, bool quiet = false);
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // The location layer plugs in here; the position command calls it after recording the position.
  std::function<void(double latitude, double longitude)> onPosition;
  // The server command calls it; it calls `done` on the main queue with an empty text once the
  // server accepted the request, else with why not.
  std::function<void(const command::Server& request, std::function<void(std::string)> done)>
      onServer;
  // How long the server command waits for `done`.
  static constexpr TimeInterval kServerTimeoutSeconds = 10;
  // The last position the device was given; none before the first.
  const std::optional<DevicePosition>& position() const { return position_; }

  // Runs one line; errors go to the error stream.
  Status execute(std::string_view line);
  // Prints the screen, then runs the lines one by one, each shown after a "> " until quit or the
  // end. 0 when every command did what it said, else 1 (the script stops there).
  int runScript(std::istream& script);
  // Prints the screen, then runs the lines typed on the file descriptor until quit or the end
  // of the input, keeping the loop going and printing the screen's changes meanwhile. A failed
  // command is reported and the device goes on. Returns 0.
  int runTerminal(int fd);

  // Prints the screen, whether it changed or not.
  void show();

 private:
  Status run(const Command& command);
  Status report(const std::string& failure);
  Status expect(const command::Expect& expectation);
  Status askServer(const command::Server& request);
  // Runs the main run loop for `seconds` of its clock, printing the screen whenever it changed,
  // until `done` holds for the screen's text (true) or the time is up (false).
  bool pump(TimeInterval seconds, const std::function<bool(const std::string&)>& done = {});
  // The short run after an action; what the action changed on the spot then shows at once.
  void settle();
  // Held: while time passes (waiting for the person, `wait`, `expect`), moved clocks print at most
  // every kClockLinesSeconds. At once: what an action changed on the spot shows as soon as it has
  // settled, also when it only moved digits (a figure typed into a field).
  enum class ClockPace { AtOnce, Held };
  void showIfChanged(ClockPace pace = ClockPace::Held);
  // At the terminal: prints the lines of a change that only moved clocks, or holds them back
  // (Held) until kClockLinesSeconds have passed since the last print. False for any other change.
  bool printMovedLines(ClockPace pace);
  void print(const std::string& screen);
  // Output from now on starts on a line of its own, not after a prompt the person sees.
  void leavePrompt();

  std::ostream& out_;
  std::ostream& err_;
  bool quiet_ = false;
  bool atTerminal_ = false;
  bool promptShown_ = false;
  std::string shown_;    // the screen as last rendered
  std::string printed_;  // the screen as the output last showed it
  Date lastPrint_ = 0;
  std::optional<DevicePosition> position_;
};

}  // namespace platform::device
