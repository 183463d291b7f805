/*
 * Text helpers built on the standard library, OpenSSL's Base64 encoder and the platform's MD5,
 * case mapping and text metrics. The path functions share three private steps: trimTrailingSlashes
 * drops trailing slashes, standardized also collapses runs of slashes, and extensionDot finds the
 * extension's dot in the last component. Each public path function trims or standardizes first, so
 * trailing slashes never count as a component.
 */
#include "app/ui/CRBoostString.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/foundation/Md5.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/TextMetrics.h"

namespace CRBoost::string {

namespace {

// The path without its trailing slashes; a path of slashes only is the root "/".
std::string_view trimTrailingSlashes(std::string_view path) {
  const std::size_t last = path.find_last_not_of('/');
  // "a/b//" gives "a/b", "///" gives "/", and an empty path stays empty.
  if (last == std::string_view::npos) return path.empty() ? path : std::string_view("/");
  return path.substr(0, last + 1);
}

// Runs of slashes become one and trailing slashes go.
std::string standardized(std::string_view path) {
  std::string out;
  for (const char c : path) {
    // A slash is kept only when the output does not already end in one: "a//b/" builds "a/b/",
    // then trims to "a/b".
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  }
  return std::string(trimTrailingSlashes(out));
}

// Where the extension's "." stands in a trimmed path; npos when the last component has none.
std::size_t extensionDot(std::string_view trimmed) {
  const std::size_t slash = trimmed.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = trimmed.rfind('.');
  // A dot at the name's first character, or before the last slash, is no extension: ".profile" and
  // "x.d/f" give npos.
  return dot == std::string_view::npos || dot <= nameStart ? std::string_view::npos : dot;
}

std::string_view pathExtension(std::string_view path) {
  const std::string_view trimmed = trimTrailingSlashes(path);
  const std::size_t dot = extensionDot(trimmed);
  return dot == std::string_view::npos ? std::string_view() : trimmed.substr(dot + 1);
}

}  // namespace

std::string md5String(std::string_view text) {
  return platform::Md5::hex(text.substr(0, text.find('\0')));
}

platform::ui::Size sizeWithFont(std::string_view text, const platform::ui::Font& font,
                                platform::ui::Size maxSize) {
  return platform::ui::TextMetrics::boundingRect(text, maxSize, font).size;
}

std::optional<std::string> join(std::string_view text, const std::optional<std::string>& suffix) {
  if (!suffix) return std::nullopt;
  return std::string(text) + *suffix;
}

bool beginWith(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.starts_with(prefix);
}

bool endWith(std::string_view text, std::string_view suffix) {
  return !suffix.empty() && text.ends_with(suffix);
}

bool equalIgnoringCase(std::string_view text, std::string_view other) {
  // ASCII letters lower-case alone, whatever stands around them: column names and keys, compared
  // by the hundred, are told apart letter by letter; only text beyond ASCII needs the full mapping.
  const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  const auto lowered = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  const std::size_t common = std::min(text.size(), other.size());
  // ASCII pairs compare letter by letter; the first byte outside ASCII on either side hands the
  // whole comparison to the full mapping.
  for (std::size_t i = 0; i < common; ++i) {
    if (!isAscii(text[i]) || !isAscii(other[i])) {
      return platform::TextCase::lowercased(text) == platform::TextCase::lowercased(other);
    }
    if (lowered(text[i]) != lowered(other[i])) return false;
  }
  const std::string_view rest = (text.size() > common ? text : other).substr(common);
  // With the common part equal, an all-ASCII leftover means equal only when there is none;
  // leftover bytes outside ASCII can still lower-case to match, so the full mapping decides.
  if (std::ranges::all_of(rest, isAscii)) return rest.empty();
  return platform::TextCase::lowercased(text) == platform::TextCase::lowercased(other);
}

std::string joinExt(std::string_view path, std::string_view extension) {
  std::string out(trimTrailingSlashes(path));
  // The dot is always added: "a/" with "png" gives "a.png", and with "" gives "a.".
  out += '.';
  out += extension;
  return out;
}

std::string joinPath(std::string_view path, std::string_view component) {
  // An empty side adds no separator; "a/" and "/b" give "a///b", standardized to "a/b".
  if (path.empty()) return standardized(component);
  if (component.empty()) return standardized(path);
  std::string joined(path);
  joined += '/';
  joined += component;
  return standardized(joined);
}

std::string joinPath(std::string_view path, std::string_view first, std::string_view second) {
  return joinPath(joinPath(path, first), second);
}

std::string deleteLastPathComponent(std::string_view path) {
  const std::string_view trimmed = trimTrailingSlashes(path);
  const std::size_t slash = trimmed.rfind('/');
  // No slash: a single component, so nothing is left.
  if (slash == std::string_view::npos) return {};
  // "/x" keeps the root.
  if (slash == 0) return "/";
  // "a//b" cuts to "a/", trimmed to "a".
  return std::string(trimTrailingSlashes(trimmed.substr(0, slash)));
}

std::string deletePathExtension(std::string_view path) {
  const std::string_view trimmed = trimTrailingSlashes(path);
  // Without an extension the whole trimmed path is kept.
  return std::string(trimmed.substr(0, extensionDot(trimmed)));
}

std::string pathByAppendingFlag(std::string_view path, std::string_view flag) {
  std::string out = deletePathExtension(path);
  out += flag;
  out += '.';
  // "img/a.png" builds "img/a", "@2x", ".", "png".
  out += pathExtension(path);
  return out;
}

std::string base64String(std::string_view text) {
  // Four output characters for every three bytes begun, and the terminating zero.
  std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
  // Writes the zero after the text and returns the length without it; 4 input bytes give 8.
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  // Drops the terminating zero; a negative return leaves an empty string.
  out.resize(written < 0 ? 0 : static_cast<std::size_t>(written));
  return out;
}

platform::ui::AttributedText underlineAttributeString(std::string_view text) {
  platform::ui::AttributedText underlined;
  // Empty text gives an attributed text with no run.
  if (text.empty()) return underlined;
  platform::ui::TextRun run;
  run.text = std::string(text);
  run.underline = platform::ui::UnderlineStyle::Single;
  underlined.append(std::move(run));
  return underlined;
}

std::string stringWithNumber(std::int64_t number, std::int32_t padding) {
  // The original formats "%0<padding>d" with the number as an int: zero-filled on the left to
  // the padding's width; a negative padding left-justifies with blanks instead.
  const long long value = static_cast<int>(number);
  const std::string sign = value < 0 ? "-" : "";
  // Negated as long long, so the int minimum's magnitude fits.
  std::string digits = std::to_string(value < 0 ? -value : value);
  const auto width = static_cast<std::size_t>(std::llabs(padding));
  if (padding >= 0) {
    if (sign.size() + digits.size() < width) {
      // -5 with padding 4: one sign and one digit, so two zeros go after the sign, giving "-005".
      digits.insert(0, width - sign.size() - digits.size(), '0');
    }
    return sign + digits;
  }
  std::string out = sign + digits;
  // 7 with padding -4 gives "7" and three spaces.
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

}  // namespace CRBoost::string
