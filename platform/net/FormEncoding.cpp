/*
 * Percent-encodes and decodes form text and whole URLs, byte by byte. encode() joins key=value
 * pairs with '&' in the form's order, escaping everything outside the unreserved set; decode()
 * reverses it, reading '+' as a space and giving every value as a string. percentEscapeUrl()
 * escapes only what can't appear in a URL, leaving reserved punctuation and existing escapes
 * alone.
 */
#include "platform/net/FormEncoding.h"

#include <optional>

namespace platform::FormEncoding {
namespace {

constexpr std::string_view kUrlPunctuation = ":/?#[]@!$&'()*+,;=";

bool isUnreserved(unsigned char c) {
  // Not std::isalnum: the result must not depend on the process's locale.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// True when text[i] starts a well-formed "%XX" escape.
bool isEscapeAt(std::string_view text, std::size_t i) {
  // i + 2 < size ensures both hex digits exist, so a trailing "%4" or a "%G1" is not an escape and
  // stays as text.
  return text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) && hexDigit(text[i + 2]);
}

void appendEscaped(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  // '&' is 0x26: the high nibble 2 and the low nibble 6 give "%26".
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

}  // namespace

std::string percentEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out += ch;
    } else {
      appendEscaped(out, c);
    }
  }
  return out;
}

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (isEscapeAt(text, i)) {
      // "%41" gives 4*16+1 = 65; i += 2 plus the loop's ++ moves past all three characters.
      out += static_cast<char>(*hexDigit(text[i + 1]) * 16 + *hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string encode(const Dictionary& form) {
  std::string out;
  for (const auto& [key, value] : form) {
    if (!out.empty()) out += '&';
    out += percentEncode(key);
    out += '=';
    out += percentEncode(value.description());
  }
  return out;
}

Dictionary decode(std::string_view encoded) {
  Dictionary form;
  while (!encoded.empty()) {
    const std::size_t amp = encoded.find('&');
    const std::string_view field = encoded.substr(0, amp);
    encoded = amp == std::string_view::npos ? std::string_view() : encoded.substr(amp + 1);
    // Empty fields, as in "a=1&&b=2", are skipped; a field with no '=' becomes its key with an
    // empty value.
    if (field.empty()) continue;
    const std::size_t eq = field.find('=');
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view() : field.substr(eq + 1);
    form.set(percentDecode(field.substr(0, eq)), Value(percentDecode(value)));
  }
  return form;
}

std::string percentEscapeUrl(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    // Already-escaped sequences pass through, so escaping twice changes nothing; a lone '%'
    // becomes "%25".
    if (isUnreserved(c) || kUrlPunctuation.find(url[i]) != std::string_view::npos ||
        isEscapeAt(url, i)) {
      out += url[i];
    } else {
      appendEscaped(out, c);
    }
  }
  return out;
}

}  // namespace platform::FormEncoding
