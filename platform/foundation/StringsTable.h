// StringsTable: the text format of localized-string tables.
//
//   /* Greeting on the welcome screen */
//   "OK" = "好";
//   "Hello \"%@\"\n" = "你好 \"%@\"\n";   // escapes: \" \\ \n \t \r
//
//   auto table = StringsTable::parse(text);   // nullopt: not a strings table
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::StringsTable {

using Table = std::map<std::string, std::string, std::less<>>;

// The entries of a table (UTF-8; "key"; alone maps the key to itself; a later entry wins);
// nullopt when the text breaks the format anywhere, as the platform then ignores the whole file.
std::optional<Table> parse(std::string_view text);

}  // namespace platform::StringsTable
