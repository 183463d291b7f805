// Property-list files (libplist) read into and written from Values.
//
//   std::optional<Value> settings = PropertyList::readFile(path);   // nullopt: missing or corrupt
//   PropertyList::writeFile(path, defaults, 0600);                  // atomic: temp file + rename
//
// Mapping: dictionary, array, string, integer, real, boolean, data and date (as a double of
// seconds since 1970) both ways; Values with no plist form (absent, null, objects) are skipped.
// Nesting deeper than kMaxValueDepth is refused, as Json does, so that no file can exhaust the
// stack of libplist or of the recursive Value operations.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform::PropertyList {

// Parses XML or binary property-list bytes; nullopt when they are not a property list.
std::optional<Value> parse(std::string_view bytes);
// XML form of the value.
std::string toXml(const Value& value);
std::optional<Value> readFile(const std::filesystem::path& path);
// Writes the XML form atomically with the given permission bits; false on any failure (the old
// file is then left as it was).
bool writeFile(const std::filesystem::path& path, const Value& value, mode_t mode = 0600);

}  // namespace platform::PropertyList
