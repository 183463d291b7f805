/*
 * Builds the SQL texts that create and drop tables, and checks that table names and column
 * definitions are plain words before they are pasted into statement text. textColumns turns names
 * into definitions that isPlainSchema accepts when each name is plain. createTable and dropTable
 * only concatenate, so callers run the checks first.
 */
#include "app/store/SqlText.h"

#include <algorithm>

namespace SqlText {
namespace {

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Walks the definition one blank at a time: "city text" checks "city" and then "text". A leading,
// trailing or doubled blank yields an empty word, which isPlainName rejects.
bool isPlainDefinition(std::string_view definition) {
  while (true) {
    const std::size_t blank = definition.find(' ');
    if (!isPlainName(definition.substr(0, blank))) return false;
    if (blank == std::string_view::npos) return true;
    definition.remove_prefix(blank + 1);
  }
}

}  // namespace

bool isPlainName(std::string_view name) {
  // The empty check comes first, so front() is never read on an empty view.
  return !name.empty() && isLetter(name.front()) &&
         std::all_of(name.begin(), name.end(), [](char c) { return isLetter(c) || isDigit(c); });
}

bool isPlainSchema(std::string_view table, std::span<const std::string> definitions) {
  return isPlainName(table) && !definitions.empty() &&
         std::all_of(definitions.begin(), definitions.end(),
                     [](const std::string& definition) { return isPlainDefinition(definition); });
}

std::vector<std::string> textColumns(std::span<const std::string_view> names) {
  std::vector<std::string> definitions;
  definitions.reserve(names.size());
  for (std::string_view name : names) definitions.push_back(std::string(name) + " text");
  return definitions;
}

std::string createTable(std::string_view table, std::span<const std::string> definitions) {
  std::string sql = "create table if not exists ";
  // ID is always the first column, and each definition follows as ", <def> ".
  sql.append(table).append("(ID INTEGER PRIMARY KEY AUTOINCREMENT");
  for (const std::string& definition : definitions) sql.append(", ").append(definition).append(" ");
  return sql + ")";
}

std::string dropTable(std::string_view table) {
  return std::string("drop table IF EXISTS ").append(table);
}

}  // namespace SqlText
