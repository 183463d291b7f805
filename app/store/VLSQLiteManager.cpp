/*
 * Gives every caller one lazily opened connection to the local database, guarded by a mutex that
 * each public operation holds for its whole run. Table names are checked as plain before any
 * statement text is built. Rows go in through RowInserter, which binds each value by key, and come
 * out as dictionaries keyed by column name. Multi-row inserts and rewrites run inside one
 * transaction, so a failing row rolls the whole change back.
 */
#include "app/store/VLSQLiteManager.h"

#include <optional>

#include "app/store/LocalFile.h"
#include "app/store/SqlText.h"
#include "app/ui/CRBoostCollection.h"

using platform::Dictionary;

namespace {

// The table's column names, read from a statement that is never stepped, so an empty table still
// yields them; empty when the table does not exist.
std::vector<std::string> columnsOf(SqliteConnection& db, std::string_view table) {
  std::optional<SqliteStatement> probe =
      db.prepare(std::string("select * from ").append(table).append(" limit 0,1"));
  return probe ? probe->columnNames() : std::vector<std::string>();
}

// "INSERT INTO <table> (k1,k2) VALUES (:k1,:k2)"
std::string insertText(std::string_view table, const std::vector<std::string>& keys) {
  std::string names;
  std::string parameters;
  for (const std::string& key : keys) {
    // For example, the keys {"city","province"} give the names "city,province" and the parameters
    // ":city,:province".
    names.append(names.empty() ? "" : ",").append(key);
    parameters.append(parameters.empty() ? ":" : ",:").append(key);
  }
  return std::string("INSERT INTO ")
      .append(table)
      .append(" (")
      .append(names)
      .append(") VALUES (")
      .append(parameters)
      .append(")");
}

// The keys of the dictionary that name a column of the table (ignoring case), in its order.
std::vector<std::string> keptKeys(const std::vector<std::string>& columns, const Dictionary& dict) {
  std::vector<std::string> kept;
  for (const auto& [key, value] : dict) {
    // A key must be a plain name as well as a column, since it is pasted into the statement text;
    // any other key is left out without notice.
    if (SqlText::isPlainName(key) && CRBoost::array::containsKeyIgnoreCase(columns, key)) {
      kept.emplace_back(key);
    }
  }
  return kept;
}

// Inserts rows into one table. The rows of a rewrite share their keys, so the table's columns are
// read once and a statement is prepared again only for a row whose kept keys differ from the
// previous row's.
class RowInserter final {
 public:
  RowInserter(SqliteConnection& db, std::string_view table)
      : db_(db), table_(table), columns_(columnsOf(db, table)) {}

  bool insert(const Dictionary& dict) {
    std::vector<std::string> kept = keptKeys(columns_, dict);
    // For example, a first row with keys {a,b} prepares a statement, a second row with {a,b}
    // reuses it, and a third row lacking b prepares again for {a}.
    if (!statement_ || kept != keys_) {
      // With no key kept the statement is malformed, and fails here.
      statement_ = db_.prepare(insertText(table_, kept));
      keys_ = std::move(kept);
      if (!statement_) return false;
    }
    // The statement is reset first so that, having last run to its end, it can be stepped again
    // and holds no earlier binding.
    statement_->reset();
    for (const std::string& key : keys_) {
      // Each kept key is looked up in the row; a failed bind stops the row before it runs.
      if (!statement_->bind(":" + key, dict[key])) return false;
    }
    return statement_->run();
  }

 private:
  SqliteConnection& db_;
  std::string_view table_;
  std::vector<std::string> columns_;
  std::vector<std::string> keys_;  // those the statement was prepared for
  std::optional<SqliteStatement> statement_;
};

}  // namespace

VLSQLiteManager& VLSQLiteManager::sharedManager() {
  static VLSQLiteManager shared;
  return shared;
}

std::string VLSQLiteManager::databasePath() const {
  return LocalFile::path();
}

SqliteConnection* VLSQLiteManager::database() {
  // A failed open leaves database_ empty, so the next operation tries again; the caller already
  // holds mutex_.
  if (!database_) database_ = SqliteConnection::open(databasePath());
  return database_.get();
}

void VLSQLiteManager::reset() {
  VLSQLiteManager& shared = sharedManager();
  const std::lock_guard lock(shared.mutex_);
  // The connection is dropped under mutex_, so no operation is using it as it closes; the next
  // operation reopens it.
  shared.database_.reset();
}

template <class Result, class Body>
Result VLSQLiteManager::withDatabase(Result unopened, Body body) {
  VLSQLiteManager& shared = sharedManager();
  const std::lock_guard lock(shared.mutex_);
  SqliteConnection* db = shared.database();
  // When the database cannot be opened, the fallback value is returned and body never runs.
  return db != nullptr ? body(*db) : unopened;
}

std::vector<Dictionary> VLSQLiteManager::arrayWithTableName(std::string_view table) {
  if (!SqlText::isPlainName(table)) return {};
  return withDatabase(std::vector<Dictionary>(), [&](SqliteConnection& db) {
    std::vector<Dictionary> rows;
    std::optional<SqliteStatement> select =
        db.prepare(std::string("select * from ").append(table).append(" "));
    if (!select) return rows;
    const std::vector<std::string> names = select->columnNames();
    // Stepping stops at the first result that is not a row, so an error partway through returns
    // the rows read so far.
    while (select->step() == SqliteStatement::Step::Row) {
      Dictionary& row = rows.emplace_back();
      for (std::size_t column = 0; column < names.size(); ++column) {
        row.set(names[column], select->value(static_cast<int>(column)));
      }
    }
    return rows;
  });
}

bool VLSQLiteManager::insertRow(SqliteConnection& db, std::string_view table,
                                const Dictionary& dict) {
  return RowInserter(db, table).insert(dict);
}

bool VLSQLiteManager::insertRows(SqliteConnection& db, std::string_view table,
                                 const std::vector<Dictionary>& rows) {
  RowInserter inserter(db, table);
  for (const Dictionary& row : rows) {
    // The first failing row ends the run; inside a transaction, its destructor then rolls back the
    // rows already inserted.
    if (!inserter.insert(row)) return false;
  }
  return true;
}

bool VLSQLiteManager::insertTableWithTableName(std::string_view table, const Dictionary& dict) {
  if (!SqlText::isPlainName(table)) return false;
  return withDatabase(false, [&](SqliteConnection& db) { return insertRow(db, table, dict); });
}

bool VLSQLiteManager::insertTableWithTableName(std::string_view table,
                                               const std::vector<Dictionary>& list) {
  // An empty list is refused here, whereas a rewrite with no rows leaves an empty table.
  if (!SqlText::isPlainName(table) || list.empty()) return false;
  return withDatabase(false, [&](SqliteConnection& db) {
    SqliteTransaction transaction(db);
    return transaction.began() && insertRows(db, table, list) && transaction.commit();
  });
}

bool VLSQLiteManager::dropTableWithTableName(std::string_view table) {
  if (!SqlText::isPlainName(table)) return false;
  return withDatabase(false,
                      [&](SqliteConnection& db) { return db.execute(SqlText::dropTable(table)); });
}

bool VLSQLiteManager::createTableWithTableName(std::string_view table,
                                               const std::vector<std::string>& column) {
  if (!SqlText::isPlainSchema(table, column)) return false;
  return withDatabase(
      false, [&](SqliteConnection& db) { return db.execute(SqlText::createTable(table, column)); });
}

bool VLSQLiteManager::rewriteTableWithTableName(std::string_view table,
                                                const std::vector<std::string>& column,
                                                const std::vector<Dictionary>& rows) {
  if (!SqlText::isPlainSchema(table, column)) return false;
  return withDatabase(false, [&](SqliteConnection& db) {
    SqliteTransaction transaction(db);
    // Drop, create and insert share one transaction: if any step fails, the transaction rolls back
    // on return and the old table and its rows remain.
    return transaction.began() && db.execute(SqlText::dropTable(table)) &&
           db.execute(SqlText::createTable(table, column)) && insertRows(db, table, rows) &&
           transaction.commit();
  });
}
