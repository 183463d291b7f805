// VLSQLiteManager: the one connection to "LocalFile.sqlite" that stays open for the life of the
// process, used by the reference-data cache. Rows go in with named parameters taken from a
// dictionary: only keys that name a column of the table (ignoring case) are kept, and values are
// bound with their own kind, never pasted into the statement.
//
//   VLSQLiteManager::insertTableWithTableName("allCityTable", Dictionary{{"City", "上海"}, {"x",
//   1}}); for (const Dictionary& row : VLSQLiteManager::arrayWithTableName("allCityTable")) { ... }
//
// Any thread. Every operation holds the connection's lock for its whole length, and a rewrite
// holds it across its drop, create and inserts, so a main-thread statement waits for a background
// rewrite instead of failing, and nobody ever sees a half-filled table.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/store/SqliteConnection.h"
#include "platform/foundation/Value.h"

class VLSQLiteManager final {
 public:
  static VLSQLiteManager& sharedManager();

  VLSQLiteManager(const VLSQLiteManager&) = delete;
  VLSQLiteManager& operator=(const VLSQLiteManager&) = delete;

  std::string databasePath() const;

  // Each row of "select * from <table> " as a dictionary from column name to value (the row key
  // an integer, the text columns texts, a NULL cell ""). Empty when the database cannot be opened
  // or the table does not exist.
  static std::vector<platform::Dictionary> arrayWithTableName(std::string_view table);
  // One row from the dictionary's keys that name a column, in the dictionary's order. False when
  // no key names a column, or the database or the statement fails.
  static bool insertTableWithTableName(std::string_view table, const platform::Dictionary& dict);
  // Every dictionary in list order, in one transaction: all rows or none. False for an empty list.
  static bool insertTableWithTableName(std::string_view table,
                                       const std::vector<platform::Dictionary>& list);
  // "drop table IF EXISTS <table>".
  static bool dropTableWithTableName(std::string_view table);
  // "create table if not exists <table>(ID INTEGER PRIMARY KEY AUTOINCREMENT, <def> ...)"; false
  // for an empty name or an empty list.
  static bool createTableWithTableName(std::string_view table,
                                       const std::vector<std::string>& column);
  // Drops the table, creates it again and inserts the rows in order, all in one transaction: when
  // any step fails nothing changes and the old table stays as it was.
  static bool rewriteTableWithTableName(std::string_view table,
                                        const std::vector<std::string>& column,
                                        const std::vector<platform::Dictionary>& rows);

  // Closes the connection; the next operation opens the file again (between tests, with no
  // background rewrite running).
  static void reset();

 private:
  VLSQLiteManager() = default;

  // The open connection (opened on first use, kept open); null when the file cannot be opened.
  // mutex_ held.
  SqliteConnection* database();
  // Runs `body` on the open connection with the lock held, or gives `unopened`.
  template <class Result, class Body>
  static Result withDatabase(Result unopened, Body body);
  // The lock held by the caller.
  static bool insertRow(SqliteConnection& db, std::string_view table,
                        const platform::Dictionary& dict);
  static bool insertRows(SqliteConnection& db, std::string_view table,
                         const std::vector<platform::Dictionary>& rows);

  std::mutex mutex_;
  std::unique_ptr<SqliteConnection> database_;
};
