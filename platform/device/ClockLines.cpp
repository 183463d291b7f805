/*
 * Splits both screens into lines and compares them pair by pair: equal lines are skipped, and a
 * changed line must keep its shape once each run of digits becomes one '#'. A different line count
 * or a changed shape gives no result.
 */
#include "platform/device/ClockLines.h"

namespace platform::device {

namespace {

std::vector<std::string_view> linesOf(std::string_view screen) {
  std::vector<std::string_view> lines;
  while (!screen.empty()) {
    const std::size_t end = screen.find('\n');
    lines.push_back(screen.substr(0, end));
    // A final newline adds no empty last line: "a\nb\n" gives a and b, because the loop stops once
    // nothing is left.
    screen = end == std::string_view::npos ? std::string_view() : screen.substr(end + 1);
  }
  return lines;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The line with each run of digits made one '#': "29:58" and "9:05" read alike.
std::string withoutNumbers(std::string_view line) {
  std::string shape;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!isDigit(line[i])) {
      shape += line[i];
    } else if (i == 0 || !isDigit(line[i - 1])) {
      shape += '#';
    }
  }
  return shape;
}

}  // namespace

std::optional<std::vector<std::string>> ClockLines::changed(std::string_view before,
                                                            std::string_view after) {
  const std::vector<std::string_view> old = linesOf(before);
  const std::vector<std::string_view> now = linesOf(after);
  if (old.size() != now.size()) return std::nullopt;
  std::vector<std::string> moved;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (old[i] == now[i]) continue;
    if (withoutNumbers(old[i]) != withoutNumbers(now[i])) return std::nullopt;
    moved.emplace_back(now[i]);
  }
  // Identical screens also give none, not an empty list.
  if (moved.empty()) return std::nullopt;
  return moved;
}

}  // namespace platform::device
