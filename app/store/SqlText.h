// SqlText: the statement texts that the local-store classes share, and the checks that keep
// table and column names plain (they are constants of the code; values are always bound).
//
//   const std::vector<std::string> definitions = SqlText::textColumns(names);
//   if (SqlText::isPlainSchema(table, definitions))
//     db.execute(SqlText::createTable(table, definitions));
//
// Stateless.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace SqlText {

// Letters, digits and "_", not starting with a digit.
bool isPlainName(std::string_view name);
// A plain table name and at least one definition, each plain words separated by single blanks
// ("city text"): what a table may be created from.
bool isPlainSchema(std::string_view table, std::span<const std::string> definitions);

// "<name> text" for each name, in order: every column after the row key holds text.
std::vector<std::string> textColumns(std::span<const std::string_view> names);

// "create table if not exists <table>(ID INTEGER PRIMARY KEY AUTOINCREMENT, <def> , <def> )"
std::string createTable(std::string_view table, std::span<const std::string> definitions);
// "drop table IF EXISTS <table>"
std::string dropTable(std::string_view table);

}  // namespace SqlText
