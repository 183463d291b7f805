// Utf8: reading UTF-8 text one code point at a time, strictly: overlong forms, surrogates, values
// past U+10FFFF, stray continuation bytes and cut-off sequences are not well formed. Typing and
// text measuring step through text with it, so both agree on where a character ends.
//
//   auto [c, length] = Utf8::decodeAt("接单", 0);   // {U'接', 3}
//   auto [bad, none] = Utf8::decodeAt("\xC0\x80", 0);   // length 0: an overlong form
//   std::string key = Utf8::encode(U'北');                 // "\xE5\x8C\x97"
//
// Stateless; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace platform::ui::Utf8 {

// The code point starting at text[at] (at < text.size()) and its length in bytes; length 0 when
// the bytes there are not a well-formed sequence.
std::pair<char32_t, std::size_t> decodeAt(std::string_view text, std::size_t at);
// The bytes of the code point; empty for a surrogate or a value past U+10FFFF.
std::string encode(char32_t c);

}  // namespace platform::ui::Utf8
