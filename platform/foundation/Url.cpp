#include "platform/foundation/Url.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=";
constexpr std::string_view kSchemeMarks = "+-.";

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
  return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Unreserved and reserved characters; "%" is checked with what follows it.
bool mayStandInAddress(char c) {
  return isAsciiLetter(c) || isAsciiDigit(c) || kMarks.find(c) != std::string_view::npos;
}

bool escapesAreWhole(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])) {
      return false;
    }
    i += 2;
  }
  return true;
}

// The scheme's end (its ":"), when the text starts with one; npos for a relative reference.
std::size_t schemeEnd(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || text.find_first_of("/?#") < colon) {
    return std::string_view::npos;
  }
  return colon;
}

bool isScheme(std::string_view text) {
  return !text.empty() && isAsciiLetter(text.front()) &&
         std::all_of(text.begin(), text.end(), [](char c) {
           return isAsciiLetter(c) || isAsciiDigit(c) ||
                  kSchemeMarks.find(c) != std::string_view::npos;
         });
}

}  // namespace

std::optional<Url> Url::fromString(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const bool allowed = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c == '%' || mayStandInAddress(c); });
  if (!allowed || !escapesAreWhole(text) || std::count(text.begin(), text.end(), '#') > 1) {
    return std::nullopt;
  }
  // A relative reference may not have a ":" in its first segment, so a text with one before any
  // "/", "?" or "#" must start with a scheme.
  if (const std::size_t end = schemeEnd(text);
      end != std::string_view::npos && !isScheme(text.substr(0, end))) {
    return std::nullopt;
  }
  return Url(std::string(text));
}

std::string Url::scheme() const {
  const std::size_t end = schemeEnd(text_);
  if (end == std::string::npos) return {};
  std::string scheme = text_.substr(0, end);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

}  // namespace platform
