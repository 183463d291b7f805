// PlainTable: the baseline the store benchmarks compare with: a table written with nothing but
// the SQLite C interface, as plainly as it can be done: one connection kept open, and each
// rewrite drops, creates and fills the table in one transaction through one prepared statement,
// every value bound as text.
//
//   PlainTable plain(folder / "Plain.sqlite", "allCityTable", {"localID", "city"});
//   plain.rewrite({{"1", "上海"}, {"2", "北京"}});
//
// One thread at a time.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

class PlainTable final {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  // Opens (creating) the file; the table has an integer row key and the text columns.
  PlainTable(const std::filesystem::path& file, std::string table,
             std::vector<std::string> columns);
  PlainTable(const PlainTable&) = delete;
  PlainTable& operator=(const PlainTable&) = delete;
  ~PlainTable();

  // False when any statement fails (the transaction is then rolled back).
  bool rewrite(const Rows& rows);

 private:
  bool execute(const std::string& sql);
  bool fill(const Rows& rows);

  sqlite3* db_ = nullptr;
  std::string table_;
  std::vector<std::string> columns_;
};
