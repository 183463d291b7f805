// CRBoost::string: small text helpers: the MD5 name of a text, measuring, prefix and suffix tests,
// comparison ignoring case, path pieces, Base64, an underlined copy and zero-padded numbers.
//
// Paths follow the platform's path rules: "/" separates components, trailing slashes are dropped,
// and an extension is what follows the last "." of the last component (a leading "." starts a
// hidden name, not an extension).
//
//   std::string key = CRBoost::string::md5String("photo-1");         // 32 upper-case hex digits
//   Size box = CRBoost::string::sizeWithFont(text, font, {280, 0});   // wraps at 280
//   CRBoost::string::pathByAppendingFlag("img/a.png", "@2x");         // "img/a@2x.png"
//
// Stateless; safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/AttributedText.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace CRBoost::string {

// MD5 of the UTF-8 bytes up to the first zero byte, as 32 upper-case hexadecimal digits.
std::string md5String(std::string_view text);

// The size of the platform's multi-line bounding rectangle of the text within maxSize; not
// rounded.
platform::ui::Size sizeWithFont(std::string_view text, const platform::ui::Font& font,
                                platform::ui::Size maxSize);

// The text followed by the suffix; nil when the suffix is nil.
std::optional<std::string> join(std::string_view text, const std::optional<std::string>& suffix);

// False for an empty prefix (suffix) or one longer than the text; case-sensitive.
bool beginWith(std::string_view text, std::string_view prefix);
bool endWith(std::string_view text, std::string_view suffix);

// Equal once both are in lower case, by Unicode's full case mapping ("ÉCOLE" equals "école").
bool equalIgnoringCase(std::string_view text, std::string_view other);

std::string joinExt(std::string_view path, std::string_view extension);
std::string joinPath(std::string_view path, std::string_view component);
std::string joinPath(std::string_view path, std::string_view first, std::string_view second);
std::string deleteLastPathComponent(std::string_view path);
std::string deletePathExtension(std::string_view path);
// "dir/name.ext" with "@2x" gives "dir/name@2x.ext"; a path without extension ends in ".".
std::string pathByAppendingFlag(std::string_view path, std::string_view flag);

// The UTF-8 bytes in standard Base64 (RFC 4648), without line breaks.
std::string base64String(std::string_view text);

// The text, single-underlined.
platform::ui::AttributedText underlineAttributeString(std::string_view text);

// The number in decimal with at least `padding` digits, zero-filled on the left (7 and 3 give
// "007"). The format reads an int, so only the number's low 32 bits are shown; a negative
// padding pads with spaces on the right instead.
std::string stringWithNumber(std::int64_t number, std::int32_t padding);

}  // namespace CRBoost::string
