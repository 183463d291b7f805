/*
 * Steps through UTF-8 text one code point at a time with Utf8::decodeAt, taking a malformed byte
 * as a character of its own. It also drives the per-character keystrokes of a synthetic keyboard.
 */
#include "platform/ui/TextInput.h"

#include <algorithm>

#include "platform/ui/Utf8.h"

namespace platform::ui::TextInput {

namespace {

// A sequence that is not well formed counts one character per byte.
std::size_t characterLength(std::string_view text, std::size_t at) {
  // A zero decoded length is raised to 1, so the loops always advance.
  return std::max<std::size_t>(Utf8::decodeAt(text, at).second, 1);
}

}  // namespace

std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> result;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = characterLength(text, at);
    result.emplace_back(text.substr(at, length));
    at += length;
  }
  return result;
}

TextRange lastCharacter(std::string_view text) {
  // Stays {size, 0} when the loop never runs because the text is empty.
  TextRange last{text.size(), 0};
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = characterLength(text, at);
    last = {at, length};
    at += length;
  }
  return last;
}

void replace(std::string& text, TextRange range, std::string_view replacement) {
  // For "ab" and the range {5, 2}, the location becomes 2 and the length 0, so the replacement is
  // appended.
  std::size_t location = std::min(range.location, text.size());
  text.replace(location, std::min(range.length, text.size() - location), replacement);
}

bool type(std::string_view typed, const std::string& text, const std::function<bool()>& focused,
          const Keystroke& keystroke) {
  bool all_accepted = true;
  for (const std::string& character : characters(typed)) {
    if (!focused()) return false;  // the keyboard went away
    // The end is read again for every keystroke because text refers to the view's live text. A
    // refused character does not stop the ones after it.
    if (!keystroke({text.size(), 0}, character)) all_accepted = false;
  }
  return all_accepted;
}

}  // namespace platform::ui::TextInput
