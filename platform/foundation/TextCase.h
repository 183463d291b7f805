// TextCase: a text in upper or in lower case by Unicode's full case mapping (ICU's), as the
// platform's string case operations give it: "straße" upper-cased is "STRASSE", "ΟΔΟΣ"
// lower-cased is "οδος", and text without case (Chinese, digits) stays as it is. Locale-neutral.
//
//   TextCase::uppercased("Élan");                          // "ÉLAN"
//   TextCase::lowercased("Hot Cities") == TextCase::lowercased("hot CITIES");
//
// Bytes that are not UTF-8 are kept as they are. Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace platform::TextCase {

std::string uppercased(std::string_view text);
std::string lowercased(std::string_view text);

}  // namespace platform::TextCase
