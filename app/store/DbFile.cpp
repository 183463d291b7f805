#include "app/store/DbFile.h"

#include <algorithm>
#include <cstddef>

#include "app/store/LocalFile.h"
#include "app/store/SqlText.h"

using platform::Value;

namespace {

// The order table's first columns after its row key, in table order.
constexpr std::string_view kOrderFields[] = {
    "bill_created_at",
    "destination_address",
    "destination_latitude",
    "destination_longitude",
    "bill_base_miles",
    "base_price",
    "distance_cost",
    "bill_free_loading_minute",
    "bill_distance",
    "bill_id",
    "bill_loading_cost",
    "bill_loading_time",
    "bill_loading_time_unit",
    "order_id",
    "other_fee",
    "owner_id",
    "price_per_kilometer",
    "price_per_loading_time_unit",
    "price_per_minute",
    "bill_remark",
    "time_cost",
    "bill_total",
    "walker_id",
    "walking_time",
    "order_created_at",
    "estimate_bill_distance",
    "payment_mode",
    "rating",
    "status",
    "type",
    "walk_completed_at",
    "walk_started_at",
    "walker_car_num",
    "walker_name",
    "walker_portrait",
    "walker_phone",
    "walker_rating",
    "walker_accepted_at",
    "walker_arrived_at",
};

bool arePlainNames(const std::vector<std::string>& names) {
  return std::all_of(names.begin(), names.end(),
                     [](const std::string& name) { return SqlText::isPlainName(name); });
}

// Binds the values to the parameters 1, 2, ... as their text, nil as NULL.
bool bindTexts(SqliteStatement& statement, const std::vector<Value>& values) {
  int index = 0;
  for (const Value& value : values) {
    if (!statement.bind(++index, value.isNil() ? value : Value(value.description()))) return false;
  }
  return true;
}

}  // namespace

DbFile& DbFile::sharedInstance() {
  static DbFile shared;
  return shared;
}

void DbFile::initialize() {
  int position = 0;
  for (std::string_view field : kOrderFields) allField_.set(field, std::to_string(++position));
}

std::string DbFile::dataFilePath() const {
  return LocalFile::path();
}

bool DbFile::openDB() {
  db_ = SqliteConnection::open(dataFilePath());
  return db_ != nullptr;
}

template <class Result, class Body>
Result DbFile::withOpenDB(Result unopened, Body body) {
  DbFile& shared = sharedInstance();
  if (!shared.openDB()) return unopened;
  struct Closer {
    std::unique_ptr<SqliteConnection>& db;
    ~Closer() { db.reset(); }
  } closer{shared.db_};
  return body(*shared.db_);
}

bool DbFile::createList(std::string_view table, const std::vector<std::string>& definitions) {
  if (!SqlText::isPlainName(table) || definitions.empty() ||
      !SqlText::arePlainDefinitions(definitions)) {
    return false;
  }
  return withOpenDB(false, [&](SqliteConnection& db) {
    return db.execute(SqlText::createTable(table, definitions));
  });
}

bool DbFile::insertList(std::string_view table, const std::vector<std::string>& columns,
                        const std::vector<Value>& values) {
  if (!SqlText::isPlainName(table) || columns.empty() || values.empty() ||
      !arePlainNames(columns)) {
    return false;
  }
  std::string sql = std::string("INSERT INTO '").append(table).append("' (");
  for (std::size_t i = 0; i < columns.size(); ++i) {
    sql.append(i == 0 ? "'" : ", '").append(columns[i]).append("'");
  }
  sql.append(") VALUES (");
  for (std::size_t i = 0; i < values.size(); ++i) sql.append(i == 0 ? "?" : ", ?");
  sql.append(")");
  return withOpenDB(false, [&](SqliteConnection& db) {
    std::optional<SqliteStatement> insert = db.prepare(sql);
    return insert && bindTexts(*insert, values) && insert->run();
  });
}

std::optional<DbFile::Rows> DbFile::rowsOf(std::string_view table, const std::string& sql) {
  if (!SqlText::isPlainName(table)) return std::nullopt;
  return withOpenDB(std::optional<Rows>(Rows()), [&](SqliteConnection& db) -> std::optional<Rows> {
    std::optional<SqliteStatement> select = db.prepare(sql);
    if (!select) return std::nullopt;
    Rows rows;
    SqliteStatement::Step step;
    while ((step = select->step()) == SqliteStatement::Step::Row) {
      Row& row = rows.emplace_back();
      for (int column = 0; column < select->columnCount(); ++column) {
        row.push_back(select->text(column));
      }
    }
    if (step == SqliteStatement::Step::Error) return std::nullopt;
    return rows;
  });
}

std::optional<DbFile::Rows> DbFile::searchListByValue(std::string_view table,
                                                      std::string_view condition) {
  return rowsOf(table,
                std::string("SELECT * from ").append(table).append(" where ").append(condition));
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
    sql.append(i == 0 ? " " : ", ").append(columns[i]).append(" = ? ");
  }
  sql.append(" WHERE ").append(keyColumn).append(" = ?");
  std::vector<Value> bound = values;
  bound.push_back(keyValue);
  return withOpenDB(false, [&](SqliteConnection& db) {
    std::optional<SqliteStatement> update = db.prepare(sql);
    return update && bindTexts(*update, bound) && update->run();
  });
}

bool DbFile::deleteList(std::string_view table, std::string_view condition) {
  if (!SqlText::isPlainName(table)) return false;
  return withOpenDB(false, [&](SqliteConnection& db) {
    return db.execute(
        std::string("delete from ").append(table).append(" where ").append(condition));
  });
}

std::int64_t DbFile::searchListCount(std::string_view table) {
  std::optional<Rows> rows = rowsOf(table, std::string("SELECT * from ").append(table));
  return rows ? static_cast<std::int64_t>(rows->size()) : 0;
}

std::optional<std::string> DbFile::searchKeyValue(std::string_view table, std::string_view column) {
  const Value* position = sharedInstance().allField().find(column);
  if (position == nullptr) return std::nullopt;
  std::optional<Rows> rows =
      rowsOf(table, std::string("select * from ").append(table).append(" where id=1"));
  if (!rows || rows->empty()) return std::nullopt;
  const auto index = static_cast<std::size_t>(position->integerValue());
  const Row& row = rows->front();
  if (index >= row.size()) return std::nullopt;
  return row[index];
}
