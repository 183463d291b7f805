// OrderTable: the driver's orders of the latest login, kept in "orderTable" of the local database,
// and the order among them whose screen the driver must get back to. Each order is one row of 45
// text columns after the row key; numbers are stored as their decimal text and read back as the
// integer or 32-bit float the column stands for. The login also creates the pop-out notice table
// and the (unused) location table here.
//
//   if (OrderTable::store(orders)) {   // at every login: the table keeps this login's orders only
//     if (auto resume = OrderTable::resumeRows()) route(resume->target, resume->rows.front());
//   }
//
// Values are bound, never pasted into SQL, so a quote or a comma in a remark is stored whole. The
// resume conditions compare "order_type", "status" and "award_price" by their numeric value, and a
// field the order lacks is stored as an empty text, which counts as 0. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/model/Order.h"
#include "app/store/DbFile.h"
#include "platform/foundation/Value.h"

class OrderTable final {
 public:
  static constexpr std::string_view kTableName = "orderTable";
  static constexpr std::string_view kNoticeTableName = "popOutAdvertiseTable";
  // The notice table's one column: the ids of the notices that have popped out.
  static constexpr std::string_view kNoticeColumnName = "notificationId";
  static constexpr std::string_view kLocationTableName = "locationTable";
  static constexpr std::size_t kColumnCount = 45;

  // Which screen a stored order leads back to.
  enum class ResumeTarget { RewardNoMoney, Reward, InProgress, Rating };
  struct Resume {
    ResumeTarget target;
    DbFile::Rows rows;  // newest first, never empty
  };

  OrderTable() = delete;

  // The 45 column names after "ID", in table order.
  static std::span<const std::string_view> columns();
  static std::span<const std::string_view> locationColumns();

  // Drops the order table, then creates, when missing, the notice, order and location tables, in
  // one transaction. False, with nothing changed, when the order table could not be dropped and
  // made again (a failure of the other two is not reported).
  static bool rebuild();
  // The login's step: rebuild() and insertAll() in one transaction, which commits once. True when
  // the order table then holds exactly these orders (less any the database refused); false, with
  // nothing changed, when the rebuild failed: the table may then hold an earlier login's orders,
  // which nothing may be resumed from.
  static bool store(std::span<const std::shared_ptr<Order>> orders);
  // Sets the order's order_id to its id, then stores one row of the 45 values. False when the
  // database refused it; the order is then left out.
  static bool insert(Order& order);
  // insert() for each order in turn, but all in one transaction on one opening of the file, as
  // the login stores its orders. Null entries are skipped. The number of orders stored.
  static std::size_t insertAll(std::span<const std::shared_ptr<Order>> orders);
  // The 45 values of the order in column order: numbers as decimal text, texts as they are, an
  // empty text for a field the order lacks.
  static std::vector<platform::Value> valuesOf(const Order& order);
  // An order made from a row ("ID" first, then the 45 columns): two empty bills, the fields the
  // table reads back, nothing else. A row that ends early reads its missing columns as empty.
  static std::shared_ptr<Order> restore(const DbFile::Row& row);
  // The rows of the first condition that has any; none when no stored order qualifies or the
  // database cannot be read.
  static std::optional<Resume> resumeRows();
};
