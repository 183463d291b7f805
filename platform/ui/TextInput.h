// What text fields and text views share for typing: the range a change replaces, the keyboard
// kinds, and the stepping through UTF-8 text one character (code point) at a time, since a
// synthetic keyboard types and deletes whole characters.
//
//   for (const std::string& key : TextInput::characters("13800")) { ... }   // "1", "3", ...
//   TextRange last = TextInput::lastCharacter("接单");                       // {3, 3}
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// A range of the text in bytes of its UTF-8 form.
struct TextRange {
  std::size_t location = 0;
  std::size_t length = 0;
  bool operator==(const TextRange&) const = default;
};

enum class KeyboardType {
  Default,
  ASCIICapable,
  NumbersAndPunctuation,
  URL,
  NumberPad,
  PhonePad,
  NamePhonePad,
  EmailAddress,
  DecimalPad,
};

enum class ReturnKeyType { Default, Go, Next, Done, Search, Send };

namespace TextInput {

// The text cut into characters; a byte that does not start a valid sequence is one character.
std::vector<std::string> characters(std::string_view text);
// The range of the last character; {size, 0} for an empty text.
TextRange lastCharacter(std::string_view text);

// Replaces the range, cut to what the text holds now (a delegate may have changed it meanwhile).
void replace(std::string& text, TextRange range, std::string_view replacement);

// One keystroke: replaces the range with the text if the view's delegate agrees; true when done.
using Keystroke = std::function<bool(TextRange range, const std::string& replacement)>;

// Types each character of `typed` at the end of `text` while `focused()` holds; true when every
// character was typed and accepted.
bool type(std::string_view typed, const std::string& text, const std::function<bool()>& focused,
          const Keystroke& keystroke);

}  // namespace TextInput
}  // namespace platform::ui
