// SqliteConnection, SqliteStatement and SqliteTransaction: the owned handles of the local
// database. A connection waits out another connection's lock (a busy time-out) instead of failing
// at once; a statement is always prepared and its values bound, never pasted into its text; a
// transaction rolls back when it goes away uncommitted.
//
//   auto db = SqliteConnection::open(path);            // null when the file cannot be opened
//   auto insert = db->prepare("INSERT INTO t (a) VALUES (:a)");
//   if (insert && insert->bind(":a", Value("O'Brien")) && insert->run()) { ... }
//
// A connection and its statements may be used on one thread at a time; the owner serialises.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement final {
 public:
  enum class Step { Row, Done, Error };

  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  // Binds by the value's own kind: numbers as numbers, texts as text, bytes as a blob, nil as
  // NULL, anything else as its "%@" text. `index` counts from 1; `name` includes its ":".
  bool bind(int index, const platform::Value& value);
  bool bind(std::string_view name, const platform::Value& value);
  // Binds the text as it is (SQLite keeps a copy).
  bool bindText(int index, std::string_view text);
  // Binds the text without a copy: it must stay where it is, unchanged, until the statement has
  // run and been reset (rows of many texts held anyway, bound by the hundred).
  bool bindTextInPlace(int index, std::string_view text);

  Step step();
  // Steps to the end, dropping any rows; true when the statement finished.
  bool run();
  // Makes the statement ready to run again, its values cleared, so that one prepared statement
  // serves many rows.
  void reset();

  // Available before the first step.
  int parameterCount() const;
  int columnCount() const;
  std::vector<std::string> columnNames() const;

  // The current row's cell: an integer, a double, a text or bytes; a NULL cell reads as empty
  // text.
  platform::Value value(int column) const;
  // The cell's text form (numbers as SQLite writes them); a NULL cell reads as "".
  std::string text(int column) const;

 private:
  friend class SqliteConnection;
  explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}

  sqlite3_stmt* statement_ = nullptr;
};

class SqliteConnection final {
 public:
  // How long a statement waits for another connection's lock before it fails, unless set.
  static constexpr std::chrono::milliseconds kBusyTimeout{5000};
  // The wait of the connections opened from now on (tests shorten it); kBusyTimeout by default.
  static void setBusyTimeout(std::chrono::milliseconds timeout);

  // Opens the file, creating it when missing; null when it cannot be opened. A file that SQLite
  // finds is not a database (random bytes, a torn first page) is moved aside to
  // "<path>.corrupt", with its journal, and a new database made in its place.
  static std::unique_ptr<SqliteConnection> open(const std::string& path);

  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection();

  // None when the text does not compile (a syntax error, a missing table).
  std::optional<SqliteStatement> prepare(std::string_view sql);
  // Prepares and runs a statement that takes no values; true when it finished.
  bool execute(std::string_view sql);
  // Whether a transaction is open: begun and neither committed nor rolled back, by the
  // connection or by SQLite itself (which ends one on some errors, a full disk among them).
  bool inTransaction() const;

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  static std::unique_ptr<SqliteConnection> openFile(const std::string& path);
  // Whether the file is not a database, by reading its schema.
  bool isNotADatabase();

  sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE on construction (so the write lock is taken, or waited for, up front), ROLLBACK
// on destruction unless commit() succeeded.
class SqliteTransaction final {
 public:
  explicit SqliteTransaction(SqliteConnection& db);
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  ~SqliteTransaction();

  bool began() const { return open_; }
  bool commit();

 private:
  SqliteConnection& db_;
  bool open_ = false;
};
