// ClockLines: whether a screen differs from the one printed before it only by moving clocks, so
// that a person at the terminal is shown the lines that moved rather than the whole screen again:
// every line that changed differs in its numbers alone (a countdown, a wait clock, a position),
// and no line came or went.
//
//   if (auto moved = ClockLines::changed(printed, screen)) {
//     for (const std::string& line : *moved) out << "~ " << line << '\n';
//   }
//
// Stateless.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::device {

class ClockLines final {
 public:
  ClockLines() = delete;

  // The lines of `after` that moved, top to bottom, when only numbers changed; none when the
  // screens are alike or differ otherwise.
  static std::optional<std::vector<std::string>> changed(std::string_view before,
                                                         std::string_view after);
};

}  // namespace platform::device
