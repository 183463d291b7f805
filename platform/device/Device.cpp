/*
 * Drives the launched application from text commands: execute and runScript parse each line with
 * CommandInterpreter, and run either handles the command on the device (position, wait, show,
 * expect, server, help, quit) or passes it to CommandInterpreter::perform and then settles. While
 * commands wait or settle, pump advances the main run loop in slices of at most kSliceSeconds and
 * calls showIfChanged, which renders into shown_ and prints only when that differs from printed_.
 * At the terminal, a change that ClockLines reports as only moved clocks prints just those lines,
 * held back through lastPrint_ unless the pace is AtOnce. promptShown_ records a prompt waiting on
 * its line, so leavePrompt can end that line before any other output.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>
#include <variant>
#include <vector>

#include "platform/device/ClockLines.h"
#include "platform/device/ScreenRenderer.h"
#include "platform/device/TerminalInput.h"
#include "platform/foundation/RunLoop.h"

namespace platform::device {

namespace {

// How long the terminal loop runs between looks at the input when nobody types.
constexpr TimeInterval kIdleSeconds = 0.25;
// Printed above each screen, so that a transcript shows where one ends and the next begins.
constexpr std::string_view kScreenRule = "--------";

// Joins the lambdas in run into one visitor; a command type with no lambda of its own falls to the
// generic one.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out for clang 14, which does not deduce an aggregate's template arguments.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

Device::Device(std::ostream& out, std::ostream& err, bool quiet)
    : out_(out), err_(err), quiet_(quiet) {}

// A parse error becomes Failed through report; a blank or comment line gives Done without running
// anything.
Device::Status Device::execute(std::string_view line) {
  ParsedLine parsed = CommandInterpreter::parse(line);
  if (!parsed.error.empty()) return report(parsed.error);
  return parsed.command ? run(*parsed.command) : Status::Done;
}

int Device::runScript(std::istream& script) {
  // Lets the launched application draw its first screen, which is printed before the first
  // command.
  pump(kSettleSeconds);
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    // Drops a trailing carriage return, so a script with CRLF line endings parses like one with
    // LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ParsedLine parsed = CommandInterpreter::parse(line);
    // Blank and comment lines are skipped without echo but still counted, so the reported line
    // number matches the file.
    if (!parsed.command && parsed.error.empty()) continue;
    // Flushed: whoever reads the device through a pipe learns at once which command runs.
    if (!quiet_) out_ << "> " << line << '\n' << std::flush;
    // A line that fails to parse is echoed and then reported, and it stops the script like a
    // failed command.
    const Status status = parsed.command ? run(*parsed.command) : report(parsed.error);
    if (status == Status::Quit) return 0;
    if (status == Status::Failed) {
      err_ << "the script stopped at line " << number << '\n';
      return 1;
    }
  }
  return 0;
}

int Device::runTerminal(int fd) {
  // Set before the first pump, so clock-only changes go through printMovedLines from the start.
  atTerminal_ = true;
  TerminalInput input(fd, RunLoop::main());
  pump(kSettleSeconds);
  while (!input.ended()) {
    if (!quiet_ && !promptShown_) {
      out_ << kPrompt << std::flush;
      promptShown_ = true;
    }
    // No line until a whole one has arrived; meanwhile the loop runs the run loop for up to
    // kIdleSeconds or until input is ready, so a ticking screen keeps updating while the person
    // types.
    if (std::optional<std::string> line = input.nextLine()) {
      promptShown_ = false;  // the person's Enter ended the prompt's line
      // Only Quit ends the loop; Failed has already been reported and the device goes on.
      if (execute(*line) == Status::Quit) return 0;
      continue;
    }
    RunLoop::main().runUntil([&input] { return input.ready(); }, kIdleSeconds);
    showIfChanged();
  }
  leavePrompt();
  return 0;
}

void Device::show() {
  shown_ = ScreenRenderer::render();
  print(shown_);
}

Device::Status Device::run(const Command& command) {
  return std::visit(Overloaded{
                        [this](const command::Position& moved) {
                          // Recorded even when no onPosition is set, so position() always reflects
                          // the last command.
                          position_ = moved;
                          if (onPosition) onPosition(moved.latitude, moved.longitude);
                          settle();
                          return Status::Done;
                        },
                        [this](const command::Wait& wait) {
                          pump(wait.seconds);
                          return Status::Done;
                        },
                        [this](const command::Show&) {
                          show();
                          return Status::Done;
                        },
                        [this](const command::Expect& expectation) { return expect(expectation); },
                        [this](const command::Server& request) { return askServer(request); },
                        [this](const command::Help&) {
                          out_ << CommandInterpreter::help() << std::flush;
                          return Status::Done;
                        },
                        [](const command::Quit&) { return Status::Quit; },
                        // The rest act at once.
                        [this](const auto& action) {
                          const Status status = report(CommandInterpreter::perform(action));
                          settle();
                          return status;
                        },
                    },
                    command);
}

Device::Status Device::report(const std::string& failure) {
  if (failure.empty()) return Status::Done;
  // Flushing the output first keeps the error after the screen when both streams reach the same
  // terminal.
  out_.flush();  // the error follows what was printed before it
  err_ << "error: " << failure << std::endl;
  return Status::Failed;
}

Device::Status Device::expect(const command::Expect& expectation) {
  // For expect (shown true) the condition holds once the text appears, for gone once it is absent;
  // with gone "Welcome" a screen reading "Welcome back" does not meet it.
  const auto met = [&expectation](const std::string& screen) {
    return (screen.find(expectation.text) != std::string::npos) == expectation.shown;
  };
  // pump looks at the screen before running the loop, so an expectation already met returns at
  // once, even with a timeout of 0.
  if (pump(expectation.timeout, met)) return Status::Done;
  // The whole screen is printed, even when quiet, so the failure shows what was there instead.
  show();
  std::ostringstream failure;
  failure << "expected \"" << expectation.text << "\" " << (expectation.shown ? "on" : "off")
          << " screen within " << expectation.timeout << " s";
  return report(failure.str());
}

Device::Status Device::askServer(const command::Server& request) {
  if (!onServer) return report("this device reaches no server");
  // Shared with the callback, which keeps it alive if the server answers after the timeout has
  // already returned.
  auto outcome = std::make_shared<std::optional<std::string>>();
  onServer(request, [outcome](std::string failure) { *outcome = std::move(failure); });
  // The wait ends as soon as a text is stored, empty or not; the screen is ignored.
  pump(kServerTimeoutSeconds, [&outcome](const std::string&) { return outcome->has_value(); });
  if (!outcome->has_value()) return report("the server did not answer " + request.path);
  const Status status = report(**outcome);
  settle();
  return status;
}

void Device::settle() {
  // What the action itself changed, not what merely ticked meanwhile.
  const bool acted = ScreenRenderer::render() != shown_;
  pump(kSettleSeconds);
  // AtOnce skips the kClockLinesSeconds hold, so a figure typed into a field prints right after
  // the settle.
  if (acted) showIfChanged(ClockPace::AtOnce);
}

bool Device::pump(TimeInterval seconds, const std::function<bool(const std::string&)>& done) {
  RunLoop& loop = RunLoop::main();
  // The end is fixed once; the last slice is shortened to reach it, so 0.12 s runs as 0.05, 0.05
  // and 0.02.
  const Date end = loop.now() + seconds;
  while (true) {
    showIfChanged();
    // Checked before the time, so the condition gets one last look at the screen rendered after
    // the final slice.
    if (done && done(shown_)) return true;
    const TimeInterval left = end - loop.now();
    if (left <= 0) return false;
    loop.runFor(std::min(left, kSliceSeconds));
  }
}

void Device::showIfChanged(ClockPace pace) {
  shown_ = ScreenRenderer::render();
  // shown_ is updated before the quiet check, so expect and settle see the current screen even
  // when nothing prints.
  if (quiet_ || shown_ == printed_) return;
  if (atTerminal_ && printMovedLines(pace)) return;
  print(shown_);
}

bool Device::printMovedLines(ClockPace pace) {
  const std::optional<std::vector<std::string>> moved = ClockLines::changed(printed_, shown_);
  if (!moved) return false;
  const Date now = RunLoop::main().now();
  // A held change returns true without printing and leaves printed_ as it was, so the lines print
  // together later; with the last print at 10 s, a change at 13 s waits until a call at 15 s or
  // after.
  if (pace == ClockPace::Held && now - lastPrint_ < kClockLinesSeconds) return true;
  leavePrompt();
  for (const std::string& line : *moved) out_ << kMovedLineMark << line << '\n';
  out_ << std::flush;
  printed_ = shown_;
  lastPrint_ = now;
  return true;
}

void Device::print(const std::string& screen) {
  leavePrompt();
  out_ << kScreenRule << '\n' << screen << std::flush;
  printed_ = screen;
  // Whole prints also reset lastPrint_, so moved lines wait kClockLinesSeconds after any print.
  lastPrint_ = RunLoop::main().now();
}

void Device::leavePrompt() {
  if (!promptShown_) return;
  out_ << '\n';
  promptShown_ = false;
}

}  // namespace platform::device
