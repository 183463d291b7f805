// SqlText: the statement texts that both local-store classes build, and the check that keeps
// table and column names plain (they are constants of the code; values are always bound).
//
//   if (!SqlText::isPlainName(table)) return false;
//   db.execute(SqlText::createTable(table, {"notificationId text"}));
//
// Stateless.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace SqlText {

// Letters, digits and "_", not starting with a digit.
bool isPlainName(std::string_view name);
// Each definition is plain words separated by single blanks ("city text").
bool arePlainDefinitions(std::span<const std::string> definitions);

// "create table if not exists <table>(ID INTEGER PRIMARY KEY AUTOINCREMENT, <def> , <def> )"
std::string createTable(std::string_view table, std::span<const std::string> definitions);
// "drop table IF EXISTS <table>"
std::string dropTable(std::string_view table);

}  // namespace SqlText
