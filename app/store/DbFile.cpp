/*
 * Stores rows in one SQLite file reached through the shared instance. Every operation runs through
 * withOpenDB(), which opens the file, runs the body and closes it again, unless inOneTransaction()
 * already holds an open transaction, in which case the body joins that connection. Table and
 * column names are checked with SqlText before they are written into SQL text, and values are
 * bound as text by bindTexts(), whose number texts must outlive the statement. initialize()
 * records each field name's position for searchKeyValue().
 */
#include "app/store/DbFile.h"

#include <algorithm>
#include <cstddef>

#include "app/store/LocalFile.h"
#include "app/store/SqlText.h"

using platform::Value;

namespace {

// True for an empty list too; the callers check for empty columns separately.
bool arePlainNames(const std::vector<std::string>& names) {
  return std::all_of(names.begin(), names.end(),
                     [](const std::string& name) { return SqlText::isPlainName(name); });
}

// "INSERT INTO '<table>' ('<c1>', '<c2>') VALUES (?, ?)" with one parameter per value.
std::string insertText(std::string_view table, const std::vector<std::string>& columns,
                       std::size_t valueCount) {
  // Example: table "t", columns a and b and two values give INSERT INTO 't' ('a', 'b') VALUES (?,
  // ?).
  std::string sql = std::string("INSERT INTO '").append(table).append("' (");
  for (std::size_t i = 0; i < columns.size(); ++i) {
    sql.append(i == 0 ? "'" : ", '").append(columns[i]).append("'");
  }
  sql.append(") VALUES (");
  // The placeholder count follows valueCount: insertList() passes the value count and
  // insertLists() the column count.
  for (std::size_t i = 0; i < valueCount; ++i) sql.append(i == 0 ? "?" : ", ?");
  return sql.append(")");
}

// Binds the values to the parameters 1, 2, ... as their text, nil as NULL. Nothing is copied: a
// text is bound where its value holds it, a number's text where `numberTexts` holds it, so both
// stay untouched until the statement has run.
bool bindTexts(SqliteStatement& statement, const std::vector<Value>& values,
               std::vector<std::string>& numberTexts) {
  // Texts from an earlier call are dropped here, so a reused statement must be fully rebound
  // before it runs again.
  numberTexts.clear();
  numberTexts.reserve(values.size());  // no reallocation below, so the bound texts stay put
  int index = 0;
  for (const Value& value : values) {
    ++index;
    // Nil binds through bind(), a text binds the value's own storage, and any other value binds
    // its description() text kept in numberTexts.
    const bool bound = value.isNil()    ? statement.bind(index, value)
                       : value.isText() ? statement.bindTextInPlace(index, value.text())
                                        : statement.bindTextInPlace(
                                              index, numberTexts.emplace_back(value.description()));
    // Stops at the first failed bind and leaves the later parameters as they were.
    if (!bound) return false;
  }
  return true;
}

// bindTexts() for a statement that has exactly as many parameters as there are values.
bool bindsAll(SqliteStatement& statement, const std::vector<Value>& values,
              std::vector<std::string>& numberTexts) {
  // A count mismatch fails before anything is bound.
  return statement.parameterCount() == static_cast<int>(values.size()) &&
         bindTexts(statement, values, numberTexts);
}

// Prepares the statement, binds the values as bindTexts() does and runs it.
bool runWithTexts(SqliteConnection& db, const std::string& sql, const std::vector<Value>& values) {
  std::vector<std::string> numberTexts;  // outlives the statement that points into it
  std::optional<SqliteStatement> statement = db.prepare(sql);
  // Fails when the statement does not prepare, a bind fails or the run fails.
  return statement && bindTexts(*statement, values, numberTexts) && statement->run();
}

}  // namespace

DbFile& DbFile::sharedInstance() {
  static DbFile shared;
  return shared;
}

void DbFile::initialize() {
  int position = 0;
  for (std::string_view field : kAllFieldNames) {
    // Positions start at 1 and are stored as text: with field names a and b, a maps to "1" and b
    // to "2".
    allField_.set(field, std::to_string(++position));
  }
}

std::string DbFile::dataFilePath() const {
  return LocalFile::path();
}

bool DbFile::openDB() {
  // Replaces the connection held in db_; the != nullptr check below reports whether the open
  // succeeded.
  db_ = SqliteConnection::open(dataFilePath());
  return db_ != nullptr;
}

template <class Result, class Body>
Result DbFile::withOpenDB(Result unopened, Body body) {
  DbFile& shared = sharedInstance();
  // Inside inOneTransaction() the body reuses the connection that is already open and does not
  // close it.
  if (shared.inTransaction_) {
    // Once SQLite has ended the transaction, a statement would change the file on its own.
    return shared.db_->inTransaction() ? body(*shared.db_) : unopened;
  }
  // Outside a transaction each call opens the file anew and closes it when it is done.
  if (!shared.openDB()) return unopened;
  struct Closer {
    std::unique_ptr<SqliteConnection>& db;
    // Resets db_ when the scope ends, after the body's result has been formed.
    ~Closer() { db.reset(); }
  } closer{shared.db_};
  return body(*shared.db_);
}

DbFile::Transaction DbFile::inOneTransaction(const std::function<bool()>& body) {
  DbFile& shared = sharedInstance();
  if (shared.inTransaction_) {
    // A nested call joins the outer transaction: success reports Committed although nothing is
    // committed yet, and failure marks the outer transaction to roll back.
    if (body()) return Transaction::Committed;
    shared.rollBack_ = true;
    return Transaction::RolledBack;
  }
  return withOpenDB(Transaction::NotBegun, [&](SqliteConnection& db) {
    SqliteTransaction transaction(db);
    // If BEGIN fails the body never runs, and withOpenDB() closes the file.
    if (!transaction.began()) return Transaction::NotBegun;
    // Set only after BEGIN succeeds, so withOpenDB() calls made by the body reuse this connection.
    shared.inTransaction_ = true;
    shared.rollBack_ = false;
    struct Ending {
      bool& inTransaction;
      ~Ending() { inTransaction = false; }
    } ending{shared.inTransaction_};
    // A nested failure that set rollBack_ blocks the commit even when the body itself returned
    // true.
    const bool keep = body() && !shared.rollBack_;
    // A failed commit also reports RolledBack.
    return keep && transaction.commit() ? Transaction::Committed : Transaction::RolledBack;
  });
}

bool DbFile::createList(std::string_view table, const std::vector<std::string>& definitions) {
  // Names are checked before any SQL text is built.
  if (!SqlText::isPlainSchema(table, definitions)) return false;
  return withOpenDB(false, [&](SqliteConnection& db) {
    return db.execute(SqlText::createTable(table, definitions));
  });
}

bool DbFile::insertList(std::string_view table, const std::vector<std::string>& columns,
                        const std::vector<Value>& values) {
  // Empty columns or values, or any name that is not plain, fail without opening the file.
  if (!SqlText::isPlainName(table) || columns.empty() || values.empty() ||
      !arePlainNames(columns)) {
    return false;
  }
  return withOpenDB(false, [&](SqliteConnection& db) {
    return runWithTexts(db, insertText(table, columns, values.size()), values);
  });
}

std::size_t DbFile::insertLists(std::string_view table, const std::vector<std::string>& columns,
                                const std::vector<std::vector<Value>>& rows) {
  if (!SqlText::isPlainName(table) || columns.empty() || !arePlainNames(columns)) return 0;
  std::size_t stored = 0;
  // All rows go in one transaction; when this is called inside another transaction, they join it.
  const Transaction end = inOneTransaction([&] {
    withOpenDB(false, [&](SqliteConnection& db) {
      std::vector<std::string> numberTexts;  // outlives the statement that points into it
      std::optional<SqliteStatement> insert =
          db.prepare(insertText(table, columns, columns.size()));
      if (!insert) return false;
      for (const std::vector<Value>& values : rows) {
        // Rows of the wrong length are skipped without failing the batch: three rows with one
        // short give 2.
        if (values.size() != columns.size()) continue;
        if (bindTexts(*insert, values, numberTexts) && insert->run()) ++stored;
        // Reset after every row, failed or not, so the statement can run again.
        insert->reset();
      }
      return true;
    });
    // The body always returns true, so a failed row does not roll back the others.
    return true;
  });
  // The count stands only when the transaction committed or joined an outer one; otherwise the
  // result is 0.
  return end == Transaction::Committed ? stored : 0;
}

std::optional<DbFile::Rows> DbFile::rowsOf(std::string_view table, const std::string& sql,
                                           const std::vector<Value>& parameters) {
  if (!SqlText::isPlainName(table)) return std::nullopt;
  // A file that cannot be opened yields an empty list of rows, not none.
  return withOpenDB(std::optional<Rows>(Rows()), [&](SqliteConnection& db) -> std::optional<Rows> {
    std::vector<std::string> numberTexts;  // outlives the statement that points into it
    std::optional<SqliteStatement> select = db.prepare(sql);
    // A statement that does not prepare, or whose parameter count differs from the given values,
    // yields none.
    if (!select || !bindsAll(*select, parameters, numberTexts)) return std::nullopt;
    Rows rows;
    SqliteStatement::Step step;
    while ((step = select->step()) == SqliteStatement::Step::Row) {
      Row& row = rows.emplace_back();
      for (int column = 0; column < select->columnCount(); ++column) {
        // Every column is read as text.
        row.push_back(select->text(column));
      }
    }
    // A step error after some rows discards them all and yields none.
    if (step == SqliteStatement::Step::Error) return std::nullopt;
    return rows;
  });
}

std::optional<DbFile::Rows> DbFile::searchListByValue(std::string_view table,
                                                      std::string_view condition) {
  return searchListByValue(table, condition, {});
}

std::optional<DbFile::Rows> DbFile::searchListByValue(std::string_view table,
                                                      std::string_view condition,
                                                      const std::vector<Value>& parameters) {
  // The parameters bind to the ? placeholders written in condition.
  return rowsOf(table,
                std::string("SELECT * from ").append(table).append(" where ").append(condition),
                parameters);
}

std::optional<DbFile::Rows> DbFile::getAllList(std::string_view table) {
  return rowsOf(table, std::string("SELECT * FROM ").append(table));
}

bool DbFile::dropTableWithTableName(std::string_view table) {
  if (!SqlText::isPlainName(table)) return false;
  return withOpenDB(false,
                    [&](SqliteConnection& db) { return db.execute(SqlText::dropTable(table)); });
}

bool DbFile::updateList(std::string_view table, const std::vector<std::string>& columns,
                        const std::vector<Value>& values, std::string_view keyColumn,
                        const Value& keyValue) {
  if (!SqlText::isPlainName(table) || !SqlText::isPlainName(keyColumn) || columns.empty() ||
      columns.size() != values.size() || !arePlainNames(columns)) {
    return false;
  }
  std::string sql = std::string("update ").append(table).append(" set ");
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Example: columns a and b give "update t set  a = ? , b = ?  WHERE k = ?", and the key value
    // is bound last.
    sql.append(i == 0 ? " " : ", ").append(columns[i]).append(" = ? ");
  }
  sql.append(" WHERE ").append(keyColumn).append(" = ?");
  std::vector<Value> bound = values;
  // The key value fills the last placeholder, after the column values.
  bound.push_back(keyValue);
  return withOpenDB(false, [&](SqliteConnection& db) { return runWithTexts(db, sql, bound); });
}

bool DbFile::deleteList(std::string_view table, std::string_view condition) {
  if (!SqlText::isPlainName(table)) return false;
  return withOpenDB(false, [&](SqliteConnection& db) {
    return db.execute(
        std::string("delete from ").append(table).append(" where ").append(condition));
  });
}

std::int64_t DbFile::searchListCount(std::string_view table) {
  // Counts by reading every row; a table name that is not plain, or a failed read, counts as 0.
  std::optional<Rows> rows = rowsOf(table, std::string("SELECT * from ").append(table));
  return rows ? static_cast<std::int64_t>(rows->size()) : 0;
}

std::optional<std::string> DbFile::searchKeyValue(std::string_view table, std::string_view column) {
  // The field's position from initialize(); an unknown name yields none.
  const Value* position = sharedInstance().allField().find(column);
  if (position == nullptr) return std::nullopt;
  std::optional<Rows> rows =
      rowsOf(table, std::string("select * from ").append(table).append(" where id=1"));
  if (!rows || rows->empty()) return std::nullopt;
  // The position starts at 1 and is used directly as the column index, so the first field name
  // reads row[1].
  const auto index = static_cast<std::size_t>(position->integerValue());
  const Row& row = rows->front();
  // A position beyond the row's columns yields none.
  if (index >= row.size()) return std::nullopt;
  return row[index];
}
