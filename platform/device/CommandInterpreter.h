// CommandInterpreter: the device's command language. parse() reads one line into a command;
// perform() carries out the commands that act at once, on the screen as a person's finger or the
// system would, or on the device itself (its track, location services, network). The device
// runs the others (position, wait, show, expect, gone, server, help, quit), which take time or
// print.
//
//   ParsedLine parsed = CommandInterpreter::parse("type phoneField 13800138000");
//   if (!parsed.error.empty()) std::cerr << parsed.error;
//   else if (parsed.command) std::visit(runner, *parsed.command);
//   std::string failure = CommandInterpreter::perform(command::Tap{"loginButton"});  // "" when
//   done
//
// Texts may be put in double quotes ("Log in"); a line starting with # is a comment. While an
// alert is up it takes every tap: the screen below answers nothing until the alert is answered.
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"

namespace platform::device {

namespace command {

// tap <outlet name or title>: a view, a bar button item or the back button.
struct Tap {
  std::string target;
  bool operator==(const Tap&) const = default;
};
// type <outlet name or placeholder> <text>; in an alert also the field's number.
struct Type {
  std::string field;
  std::string text;
  bool operator==(const Type&) const = default;
};
// clear <outlet or placeholder>: the field emptied, a character at a time, as a person deletes
// it; in an alert also the field's number.
struct Clear {
  std::string field;
  bool operator==(const Clear&) const = default;
};
// row [<outlet>] [<section>] <row>: the named table or collection, else the first one shown.
struct Row {
  std::string list;
  std::int64_t section = 0;
  std::int64_t row = 0;
  bool operator==(const Row&) const = default;
};
// alert <button title or number>: a button of the alert in front.
struct AnswerAlert {
  std::string button;
  bool operator==(const AnswerAlert&) const = default;
};
// push <JSON object>: a remote notification arrives.
struct Push {
  Dictionary payload;
  bool operator==(const Push&) const = default;
};
// position <latitude> <longitude>: the device moves there.
struct Position {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const Position&) const = default;
};
// wait <seconds>
struct Wait {
  TimeInterval seconds = 0;
  bool operator==(const Wait&) const = default;
};
struct Show {
  bool operator==(const Show&) const = default;
};
// expect <text> [<time-out in seconds>]: until the screen shows the text;
// gone <text> [<time-out in seconds>]: until it no longer does.
struct Expect {
  static constexpr TimeInterval kDefaultTimeout = 5;
  std::string text;
  TimeInterval timeout = kDefaultTimeout;
  bool shown = true;  // false for gone
  bool operator==(const Expect&) const = default;
};
struct Back {
  bool operator==(const Back&) const = default;
};
// pick <image file>: the presented image picker takes the file's image.
struct Pick {
  std::string file;
  bool operator==(const Pick&) const = default;
};
// cancel: the presented image picker is cancelled.
struct Cancel {
  bool operator==(const Cancel&) const = default;
};
// server <path> [<JSON object>]: asks the server the application talks to, with the object as
// the form (the stand-in server's own paths change its data while the application runs).
struct Server {
  std::string path;
  Dictionary form = {};
  bool operator==(const Server&) const = default;
};
// gpx <file> [<speed factor>]: the device moves along the GPX track, at its recorded pace times
// the factor (1 by default).
struct Replay {
  std::string file;
  double speedFactor = 1;
  bool operator==(const Replay&) const = default;
};
// location on|off|allow|deny: location services switched on or off; the application allowed
// to locate at all times, or denied (as the person answers the system's question, too).
struct Locating {
  enum class Setting { On, Off, Allow, Deny };
  Setting setting = Setting::On;
  bool operator==(const Locating&) const = default;
};
// network on|off: the device online, or cut off from every network (flight mode).
struct Network {
  bool online = true;
  bool operator==(const Network&) const = default;
};
struct Help {
  bool operator==(const Help&) const = default;
};
struct Quit {
  bool operator==(const Quit&) const = default;
};

}  // namespace command

using Command =
    std::variant<command::Tap, command::Type, command::Clear, command::Row, command::AnswerAlert,
                 command::Push, command::Position, command::Wait, command::Show, command::Expect,
                 command::Back, command::Pick, command::Cancel, command::Server, command::Replay,
                 command::Locating, command::Network, command::Help, command::Quit>;

// A line read: a command, nothing (a blank line or a comment), or why it is not a command.
struct ParsedLine {
  std::optional<Command> command;
  std::string error;
};

class CommandInterpreter final {
 public:
  CommandInterpreter() = delete;

  static ParsedLine parse(std::string_view line);
  // One line per command, for the help command and the usage text.
  static std::string_view help();

  // Each returns an empty text when done, else why it could not be done.
  static std::string perform(const command::Tap& tap);
  static std::string perform(const command::Type& type);
  static std::string perform(const command::Clear& clear);
  static std::string perform(const command::Row& row);
  static std::string perform(const command::AnswerAlert& answer);
  static std::string perform(const command::Push& push);
  static std::string perform(const command::Back& back);
  static std::string perform(const command::Pick& pick);
  static std::string perform(const command::Cancel& cancel);
  static std::string perform(const command::Replay& replay);
  static std::string perform(const command::Locating& locating);
  static std::string perform(const command::Network& network);
};

}  // namespace platform::device
