/*
 * Wraps the SQLite handles so each is released with its owner: a connection closes its database, a
 * statement finalizes its compiled text, and a transaction rolls back unless committed. open()
 * tries the file directly. Only when SQLite reports that the file is not a database does it retry
 * under a process-wide lock, move the file and its companions aside, and open a fresh one.
 * Statements come only from prepare() and are stepped by step() or run(). The busy time-out is
 * shared process state, read at each open.
 */
#include "app/store/SqliteConnection.h"

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string_view>
#include <utility>

using platform::Value;

namespace {

// FULLMUTEX makes SQLite serialise calls on one handle itself, and CREATE turns a missing file
// into a new, empty database.
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
constexpr std::string_view kAsideSuffix = ".corrupt";
// Files SQLite keeps beside a database, which belong to it and go aside with it.
constexpr std::string_view kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Atomic because setBusyTimeout may run on one thread while another opens a connection.
std::atomic<std::chrono::milliseconds::rep> busyTimeout{SqliteConnection::kBusyTimeout.count()};

// One recovery at a time in the process: a second opener finds the new file, not the old one.
std::mutex& recoveryMutex() {
  static std::mutex mutex;
  return mutex;
}

void moveAside(const std::string& path) {
  std::error_code ignored;
  // Errors are ignored throughout: a missing companion is the usual case, and the open that
  // follows shows whether the path is usable.
  std::filesystem::rename(path, path + std::string(kAsideSuffix), ignored);
  for (std::string_view suffix : kCompanionSuffixes) {
    const std::string companion = path + std::string(suffix);
    // A companion left by an earlier recovery is removed before the rename, so no stale aside copy
    // remains beside the file just moved.
    std::filesystem::remove(companion + std::string(kAsideSuffix), ignored);
    std::filesystem::rename(companion, companion + std::string(kAsideSuffix), ignored);
  }
}

// sqlite3_prepare_v2 takes the length as an int; longer text is refused rather than cut.
bool fitsInt(std::size_t size) {
  return size <= static_cast<std::size_t>(std::numeric_limits<int>::max());
}

}  // namespace

// ---- SqliteStatement

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement_);
}

bool SqliteStatement::bind(int index, const Value& value) {
  int result = SQLITE_OK;
  switch (value.kind()) {
    // Absent and Null both bind NULL. Bool shares the integer path, so it is stored as whatever
    // integerValue() gives for it.
    case Value::Kind::Absent:
    case Value::Kind::Null:
      result = sqlite3_bind_null(statement_, index);
      break;
    case Value::Kind::Bool:
    case Value::Kind::Integer:
      result = sqlite3_bind_int64(statement_, index, value.integerValue());
      break;
    case Value::Kind::Double:
      result = sqlite3_bind_double(statement_, index, value.doubleValue());
      break;
    case Value::Kind::Bytes: {
      const platform::Bytes& bytes = value.bytes();
      // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns, so the Value may go
      // away before the statement runs.
      result = sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
      break;
    }
    case Value::Kind::Text:
      return bindText(index, value.text());
    default:
      return bindText(index, value.description());
  }
  return result == SQLITE_OK;
}

bool SqliteStatement::bindText(int index, std::string_view text) {
  return sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteStatement::bindTextInPlace(int index, std::string_view text) {
  return sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteStatement::bind(std::string_view name, const Value& value) {
  // A name that SQLite does not know gives index 0, which is reported as a failed bind rather than
  // passed on.
  const int index = sqlite3_bind_parameter_index(statement_, std::string(name).c_str());
  return index > 0 && bind(index, value);
}

SqliteStatement::Step SqliteStatement::step() {
  switch (sqlite3_step(statement_)) {
    case SQLITE_ROW:
      return Step::Row;
    case SQLITE_DONE:
      return Step::Done;
    default:
      return Step::Error;
  }
}

bool SqliteStatement::run() {
  Step result = step();
  while (result == Step::Row) result = step();
  return result == Step::Done;
}

void SqliteStatement::reset() {
  sqlite3_reset(statement_);  // repeats the last step's error, which run() has already reported
  // Clearing the bindings after the reset means any parameter not bound again reads as NULL on the
  // next run.
  sqlite3_clear_bindings(statement_);
}

int SqliteStatement::parameterCount() const {
  return sqlite3_bind_parameter_count(statement_);
}

int SqliteStatement::columnCount() const {
  return sqlite3_column_count(statement_);
}

std::vector<std::string> SqliteStatement::columnNames() const {
  std::vector<std::string> names;
  for (int column = 0; column < columnCount(); ++column) {
    const char* name = sqlite3_column_name(statement_, column);
    names.emplace_back(name != nullptr ? name : "");
  }
  return names;
}

Value SqliteStatement::value(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return Value(static_cast<long long>(sqlite3_column_int64(statement_, column)));
    case SQLITE_FLOAT:
      return Value(sqlite3_column_double(statement_, column));
    case SQLITE_BLOB: {
      const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
      // A zero-length blob comes back as a null pointer, which gives empty bytes rather than a
      // read through null.
      return Value(data != nullptr ? platform::Bytes(data, data + size) : platform::Bytes());
    }
    default:
      // NULL and TEXT cells both take this path, so a NULL cell becomes empty text rather than a
      // null Value.
      return Value(text(column));
  }
}

std::string SqliteStatement::text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (text == nullptr) return "";
  // The string is built from the byte count, not up to a terminator, so an embedded zero byte is
  // kept.
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
  return std::string(reinterpret_cast<const char*>(text), size);
}

// ---- SqliteConnection

void SqliteConnection::setBusyTimeout(std::chrono::milliseconds timeout) {
  busyTimeout = timeout.count();
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& path) {
  std::unique_ptr<SqliteConnection> connection = openFile(path);
  // The common path takes no lock: a file that opens and reads as a database is returned directly.
  if (!connection || !connection->isNotADatabase()) return connection;
  connection.reset();
  // Looked at again under the lock: another connection may have made the new file meanwhile.
  std::lock_guard lock(recoveryMutex());
  connection = openFile(path);
  if (connection && connection->isNotADatabase()) {
    connection.reset();
    moveAside(path);
    connection = openFile(path);
  }
  return connection;
}

std::unique_ptr<SqliteConnection> SqliteConnection::openFile(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, kOpenFlags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);  // a failed open may still have made a handle
    return nullptr;
  }
  // The time-out is copied in at open. For example, after setBusyTimeout(100ms) a newly opened
  // connection waits 100 ms, while one opened earlier still waits 5000 ms.
  sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.load()));
  return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

bool SqliteConnection::isNotADatabase() {
  // Reading the schema reads the file's header and first page.
  return sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_NOTADB;
}

bool SqliteConnection::inTransaction() const {
  return sqlite3_get_autocommit(db_) == 0;
}

SqliteConnection::~SqliteConnection() {
  sqlite3_close_v2(db_);  // safe even if a statement outlives the connection
}

std::optional<SqliteStatement> SqliteConnection::prepare(std::string_view sql) {
  if (!fitsInt(sql.size())) return std::nullopt;
  sqlite3_stmt* statement = nullptr;
  // Text holding only blanks or comments compiles to no statement yet returns SQLITE_OK, so a null
  // handle is also treated as failure.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
          SQLITE_OK ||
      statement == nullptr) {
    sqlite3_finalize(statement);
    return std::nullopt;
  }
  return SqliteStatement(statement);
}

bool SqliteConnection::execute(std::string_view sql) {
  std::optional<SqliteStatement> statement = prepare(sql);
  return statement && statement->run();
}

// ---- SqliteTransaction

SqliteTransaction::SqliteTransaction(SqliteConnection& db)
    : db_(db), open_(db.execute("BEGIN IMMEDIATE")) {}

SqliteTransaction::~SqliteTransaction() {
  // Only a transaction that began and was not committed is rolled back. If COMMIT failed, open_
  // stays true and this rollback runs.
  if (open_) db_.execute("ROLLBACK");
}

bool SqliteTransaction::commit() {
  if (!open_ || !db_.execute("COMMIT")) return false;
  open_ = false;
  return true;
}
