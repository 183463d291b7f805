// DbFile: plain statements on the local database "LocalFile.sqlite", the file opened and closed
// around every call. The login keeps the driver's orders with it and the pop-out notice its shown
// notices. Table and column names are constants of the caller's code; every value is bound as a
// parameter, so a quote, a comma or Chinese text is stored and read back as it was. A condition
// is SQL text of the caller's code, never built from a value.
//
//   DbFile::createList("popOutAdvertiseTable", {"notificationId text"});
//   DbFile::insertList("popOutAdvertiseTable", {"notificationId"}, {notice["id"]});
//   auto rows = DbFile::searchListByValue("orderTable", "status>2 ORDER BY order_created_at DESC");
//   if (rows && !rows->empty()) restore(rows->front());   // texts of all columns, "ID" first
//   auto shown = DbFile::searchListByValue("popOutAdvertiseTable", "notificationId=?", {id});
//
// A name that is empty or not a plain name is refused without touching the file. A NULL cell reads
// as "". Each connection waits out another connection's lock for a while before it fails, so the
// background cache rewrite never makes these statements fail. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/store/SqliteConnection.h"
#include "platform/foundation/Value.h"

class DbFile final {
 public:
  // The texts of one row's columns in table order; of all rows in the order SQLite gives them.
  using Row = std::vector<std::string>;
  using Rows = std::vector<Row>;

  static DbFile& sharedInstance();

  DbFile(const DbFile&) = delete;
  DbFile& operator=(const DbFile&) = delete;

  // The columns that allField() places, in order: the first 39 columns of "orderTable" after its
  // row key.
  // clang-format off
  static constexpr std::array<std::string_view, 39> kAllFieldNames = {
      "bill_created_at", "destination_address", "destination_latitude", "destination_longitude",
      "bill_base_miles", "base_price", "distance_cost", "bill_free_loading_minute", "bill_distance",
      "bill_id", "bill_loading_cost", "bill_loading_time", "bill_loading_time_unit", "order_id",
      "other_fee", "owner_id", "price_per_kilometer", "price_per_loading_time_unit",
      "price_per_minute", "bill_remark", "time_cost", "bill_total", "walker_id", "walking_time",
      "order_created_at", "estimate_bill_distance", "payment_mode", "rating", "status", "type",
      "walk_completed_at", "walk_started_at", "walker_car_num", "walker_name", "walker_portrait",
      "walker_phone", "walker_rating", "walker_accepted_at", "walker_arrived_at"};
  // clang-format on

  // Each of kAllFieldNames mapped to its 1-based position as text ("1" to "39"). Only
  // searchKeyValue() reads it.
  const platform::Dictionary& allField() const { return allField_; }

  std::string dataFilePath() const;
  // Opens the file (creating it when missing) as the connection of the current call.
  bool openDB();

  enum class Transaction {
    Committed,   // or, inside another one, done as part of it
    RolledBack,  // the body said so, SQLite ended the transaction, or it could not commit
    NotBegun,    // the file could not be opened or the transaction could not begin: no body ran
  };
  // Runs `body` with every call in it sharing one opening of the file and one transaction,
  // committed at the end when the body returns true, so that a change of several statements
  // costs one write to the disk and shows all at once or not at all. A call that fails inside
  // fails alone, as it would outside, unless SQLite ended the whole transaction: the calls after
  // that fail too, rather than change the file outside it. Inside another transaction, `body` is
  // part of that one, and its false rolls that one back.
  static Transaction inOneTransaction(const std::function<bool()>& body);

  // "create table if not exists <table>(ID INTEGER PRIMARY KEY AUTOINCREMENT, <def> ...)".
  static bool createList(std::string_view table, const std::vector<std::string>& definitions);
  // One row: "INSERT INTO '<table>' ('<c1>', '<c2>') VALUES (?, ?)"; each value enters as its
  // text (nil as NULL). False for an empty table or an empty column or value list.
  static bool insertList(std::string_view table, const std::vector<std::string>& columns,
                         const std::vector<platform::Value>& values);
  // Each row as insertList() stores it, in order, but on one opening of the file, in one
  // transaction and through one prepared statement (the login stores hundreds of orders at once).
  // A row the database refuses, or whose values do not match the columns one for one, is left out
  // and the others are kept. The number of rows stored: 0 for a name or columns insertList()
  // refuses, and when the transaction cannot begin or commit (nothing is then stored).
  static std::size_t insertLists(std::string_view table, const std::vector<std::string>& columns,
                                 const std::vector<std::vector<platform::Value>>& rows);
  // "SELECT * from <table> where <condition>". Empty when the file cannot be opened; none for an
  // empty table or a statement that cannot be prepared or fails.
  static std::optional<Rows> searchListByValue(std::string_view table, std::string_view condition);
  // The same with each "?" of the condition bound, in order, to a value as insertList() stores it
  // (its text; nil as NULL), so a value never enters the statement text. None also when the
  // values do not fit the condition's parameters.
  static std::optional<Rows> searchListByValue(std::string_view table, std::string_view condition,
                                               const std::vector<platform::Value>& parameters);
  // "drop table IF EXISTS <table>".
  static bool dropTableWithTableName(std::string_view table);

  // "SELECT * FROM <table>"; as searchListByValue().
  static std::optional<Rows> getAllList(std::string_view table);
  // "update <table> set <c1> = ? , <c2> = ? WHERE <keyColumn> = ?"; false unless both lists are
  // non-empty and equally long.
  static bool updateList(std::string_view table, const std::vector<std::string>& columns,
                         const std::vector<platform::Value>& values, std::string_view keyColumn,
                         const platform::Value& keyValue);
  // "delete from <table> where <condition>".
  static bool deleteList(std::string_view table, std::string_view condition);
  // The number of rows of "SELECT * from <table>"; 0 when it cannot be prepared.
  static std::int64_t searchListCount(std::string_view table);
  // The text of the column that allField() places `column` at, in the row whose key is 1; none
  // when the name, the row or the column is missing.
  static std::optional<std::string> searchKeyValue(std::string_view table, std::string_view column);

 private:
  DbFile() { initialize(); }
  void initialize();

  // Runs `body` on the connection opened for it, or gives `unopened` when the file cannot be
  // opened; the connection is closed before it returns, on every path.
  template <class Result, class Body>
  static Result withOpenDB(Result unopened, Body body);
  static std::optional<Rows> rowsOf(std::string_view table, const std::string& sql,
                                    const std::vector<platform::Value>& parameters = {});

  platform::Dictionary allField_;
  std::unique_ptr<SqliteConnection> db_;
  bool inTransaction_ = false;  // db_ serves every call until inOneTransaction() ends
  bool rollBack_ = false;       // a body inside the transaction asked for it
};
