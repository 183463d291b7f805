#include "platform/ui/TextInput.h"

#include <algorithm>

namespace platform::ui::TextInput {

namespace {

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the sequence a lead byte announces; 1 for a byte that leads nothing.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// The length of the character at `at`: its announced length when its continuation bytes follow.
std::size_t characterLength(std::string_view text, std::size_t at) {
  std::size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
  }
  return length;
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
  TextRange last{text.size(), 0};
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = characterLength(text, at);
    last = {at, length};
    at += length;
  }
  return last;
}

void replace(std::string& text, TextRange range, std::string_view replacement) {
  std::size_t location = std::min(range.location, text.size());
  text.replace(location, std::min(range.length, text.size() - location), replacement);
}

bool type(std::string_view typed, const std::string& text, const std::function<bool()>& focused,
          const Keystroke& keystroke) {
  bool all_accepted = true;
  for (const std::string& character : characters(typed)) {
    if (!focused()) return false;  // the keyboard went away
    if (!keystroke({text.size(), 0}, character)) all_accepted = false;
  }
  return all_accepted;
}

}  // namespace platform::ui::TextInput
