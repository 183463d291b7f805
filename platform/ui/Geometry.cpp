/*
 * Writes and reads the "{width, height}" text of a size and prints the geometry types for
 * diagnostics. The parser consumes a string_view in place through expect and number, each skipping
 * leading spaces only, not tabs.
 */
#include "platform/ui/Geometry.h"

#include <charconv>
#include <optional>
#include <ostream>

#include "platform/foundation/Value.h"

namespace platform::ui {

namespace {

// Reads blanks, then the expected character; false when another one comes first.
bool expect(std::string_view& text, char wanted) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty() || text.front() != wanted) return false;
  text.remove_prefix(1);
  return true;
}

std::optional<double> number(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  double value = 0;
  // from_chars takes no leading plus sign, so "{+3, 1}" reads as the zero size. On success the
  // view advances past the number's last character.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

}  // namespace

std::string stringFromSize(Size size) {
  return '{' + formatDouble(size.width) + ", " + formatDouble(size.height) + '}';
}

Size sizeFromString(std::string_view text) {
  // Every failure returns the zero size, so "{3, 1.5" with no closing brace gives {0, 0}.
  if (!expect(text, '{')) return {};
  const auto width = number(text);
  if (!width || !expect(text, ',')) return {};
  const auto height = number(text);
  if (!height || !expect(text, '}')) return {};
  return {*width, *height};
}

std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << '{' << p.x << ", " << p.y << '}';
}

std::ostream& operator<<(std::ostream& out, const Size& s) {
  return out << '{' << s.width << ", " << s.height << '}';
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << '{' << r.origin << ", " << r.size << '}';
}

std::ostream& operator<<(std::ostream& out, const EdgeInsets& e) {
  return out << '{' << e.top << ", " << e.left << ", " << e.bottom << ", " << e.right << '}';
}

}  // namespace platform::ui
