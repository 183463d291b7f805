/*
 * Both case maps go through mapped(), which runs an ICU UTF-8 case-mapping function into a byte
 * sink that appends to a std::string. The empty locale and zero options give the locale-neutral
 * full mapping. Any ICU error returns the input unchanged.
 */
#include "platform/foundation/TextCase.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include <cstdint>

namespace platform::TextCase {

namespace {

using Mapping = void (*)(const char* locale, std::uint32_t options, icu::StringPiece text,
                         icu::ByteSink& sink, icu::Edits* edits, UErrorCode& status);

std::string mapped(std::string_view text, Mapping mapping) {
  std::string out;
  // Only a hint: the mapped text can be longer, as "ß" becomes "SS".
  out.reserve(text.size());
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode status = U_ZERO_ERROR;
  mapping("", 0, icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())), sink,
          nullptr, status);
  return U_SUCCESS(status) ? out : std::string(text);
}

}  // namespace

std::string uppercased(std::string_view text) {
  return mapped(text, &icu::CaseMap::utf8ToUpper);
}

std::string lowercased(std::string_view text) {
  return mapped(text, &icu::CaseMap::utf8ToLower);
}

}  // namespace platform::TextCase
