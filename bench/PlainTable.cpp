/*
 * Keeps one SQLite connection for the object's whole life and replaces the table on each rewrite.
 * rewrite wraps everything in one write transaction, and fill inserts the rows through a single
 * prepared statement. If the open fails, db_ stays null and execute reports failure for every
 * statement, so each rewrite returns false.
 */
#include "bench/PlainTable.h"

#include <sqlite3.h>

#include <utility>

PlainTable::PlainTable(const std::filesystem::path& file, std::string table,
                       std::vector<std::string> columns)
    : table_(std::move(table)), columns_(std::move(columns)) {
  if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
    // sqlite3_open can return a handle even when it fails, so that handle is closed here before
    // db_ is cleared.
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

PlainTable::~PlainTable() {
  sqlite3_close(db_);
}

bool PlainTable::execute(const std::string& sql) {
  return db_ != nullptr && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PlainTable::rewrite(const Rows& rows) {
  std::string create = "CREATE TABLE " + table_ + " (ID INTEGER PRIMARY KEY AUTOINCREMENT";
  for (const std::string& column : columns_) create += ", " + column + " text";
  create += ")";
  // The && chain stops at the first failed step, and COMMIT runs only after every row went in. The
  // ROLLBACK also undoes the DROP, so a failed rewrite leaves the old table in place.
  const bool done = execute("BEGIN IMMEDIATE") && execute("DROP TABLE IF EXISTS " + table_) &&
                    execute(create) && fill(rows) && execute("COMMIT");
  if (!done) execute("ROLLBACK");
  return done;
}

bool PlainTable::fill(const Rows& rows) {
  std::string names;
  std::string parameters;
  for (const std::string& column : columns_) {
    names += (names.empty() ? "" : ",") + column;
    parameters += parameters.empty() ? "?" : ",?";
  }
  const std::string sql = "INSERT INTO " + table_ + " (" + names + ") VALUES (" + parameters + ")";
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) return false;
  bool ok = true;
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t i = 0; ok && i < row.size(); ++i) {
      // Value i binds to placeholder i + 1 because SQLite parameters start at 1, and a row with
      // more values than columns fails this bind. SQLITE_STATIC is enough because rows outlives
      // the step that reads the text.
      ok = sqlite3_bind_text(insert, static_cast<int>(i + 1), row[i].data(),
                             static_cast<int>(row[i].size()), SQLITE_STATIC) == SQLITE_OK;
    }
    // Resetting lets the same prepared statement insert the next row.
    ok = ok && sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    if (!ok) break;
  }
  sqlite3_finalize(insert);
  return ok;
}
