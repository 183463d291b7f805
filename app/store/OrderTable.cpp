/*
 * Maps each of the 45 order columns to a function that reads its value from an Order and, for
 * most, one that writes the stored text back, so storing and restoring walk the same kColumns
 * table in the same order. store() rebuilds the tables and inserts all orders inside one DbFile
 * transaction. insert() and insertAll() turn an order into values through valuesOf(), and
 * restore() turns a row back through the restore functions. resumeRows() queries the stored rows
 * with the resume conditions in turn. Static asserts tie the table's size to kColumnCount and its
 * first 39 names to DbFile::kAllFieldNames.
 */
#include "app/store/OrderTable.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/model/Bill.h"
#include "app/model/Walker.h"
#include "app/store/SqlText.h"

using platform::Value;

namespace {

// ---- Where a column's value comes from

using Stored = Value (*)(const Order& order);
// Null for a column that is not read back.
using Restored = void (*)(Order& order, const std::string& text);

// Reads a top-level Value field of the order directly; kColumns instantiates it once per column.
template <Value Order::*Field>
Value ofOrder(const Order& order) {
  return order.*Field;
}

// Reads a field of a record held inside one of the order's Values. When that Value holds no
// Record, the column gets nil, which valuesOf() stores as an empty text, so an order without a
// walker stores "" in every walker column.
template <Value Order::*Nested, class Record, Value Record::*Field>
Value ofNested(const Order& order) {
  const auto record = (order.*Nested).objectAs<Record>();
  return record ? (*record).*Field : Value();
}

// Variable templates that fix the nested field, so each column's reader is a plain function
// pointer usable in the constexpr kColumns.
template <Value Bill::*Field>
constexpr Stored ofBill = &ofNested<&Order::bill, Bill, Field>;
template <Value Bill::*Field>
constexpr Stored ofEstimateBill = &ofNested<&Order::estimate_bill, Bill, Field>;
template <Value Walker::*Field>
constexpr Stored ofWalker = &ofNested<&Order::walker, Walker, Field>;

// The order id is read through its accessor, not a Value member, so it cannot use ofOrder.
Value storedOrderId(const Order& order) {
  return order.order_id();
}

// ---- How a column's text is read back

Value asText(const std::string& text) {
  return Value(text);
}
Value asInteger(const std::string& text) {
  return Value(platform::integerValueOfText(text));
}
// Numeric texts are converted by the platform's parsers, and this one narrows to a 32-bit float,
// the width these columns stand for.
Value asFloat(const std::string& text) {
  return Value::ofFloat(static_cast<float>(platform::doubleValueOfText(text)));
}

template <Value Order::*Field, Value (*Read)(const std::string&)>
void intoOrder(Order& order, const std::string& text) {
  order.*Field = Read(text);
}

// A restored order's bill always exists: restore() makes it first.
template <Value Bill::*Field, Value (*Read)(const std::string&)>
void intoBill(Order& order, const std::string& text) {
  (*order.bill.objectAs<Bill>()).*Field = Read(text);
}

// Goes through the setter, as insert() does when storing.
void restoreOrderId(Order& order, const std::string& text) {
  order.setOrder_id(asInteger(text));
}

// The bill's total is the order's total and the total of both of its bills.
void restoreTotal(Order& order, const std::string& text) {
  const Value total = asFloat(text);
  order.total_cost = total;
  (*order.bill.objectAs<Bill>()).total = total;
  (*order.estimate_bill.objectAs<Bill>()).total = total;
}

// A column's position in kColumns is its position in the table after the row key, so valuesOf()
// and restore() both depend on this order.
struct Column {
  std::string_view name;
  Stored stored;
  Restored restored;
};

// clang-format off
constexpr Column kColumns[] = {
    {"bill_created_at", ofBill<&Bill::created_at>, intoBill<&Bill::created_at, asText>},
    {"destination_address", ofOrder<&Order::destination_address>,
     intoOrder<&Order::destination_address, asText>},
    {"destination_latitude", ofOrder<&Order::destination_latitude>,
     intoOrder<&Order::destination_latitude, asFloat>},
    {"destination_longitude", ofOrder<&Order::destination_longitude>,
     intoOrder<&Order::destination_longitude, asFloat>},
    {"bill_base_miles", ofBill<&Bill::base_miles>, intoBill<&Bill::base_miles, asInteger>},
    {"base_price", ofOrder<&Order::base_price>, intoOrder<&Order::base_price, asFloat>},
    {"distance_cost", ofOrder<&Order::distance_cost>, intoOrder<&Order::distance_cost, asFloat>},
    {"bill_free_loading_minute", ofBill<&Bill::free_loading_minute>,
     intoBill<&Bill::free_loading_minute, asInteger>},
    {"bill_distance", ofBill<&Bill::distance>, intoBill<&Bill::distance, asFloat>},
    {"bill_id", ofBill<&Bill::id>, intoBill<&Bill::id, asInteger>},
    {"bill_loading_cost", ofBill<&Bill::loading_cost>, intoBill<&Bill::loading_cost, asFloat>},
    {"bill_loading_time", ofBill<&Bill::loading_time>, intoBill<&Bill::loading_time, asFloat>},
    {"bill_loading_time_unit", ofBill<&Bill::loading_time_unit>,
     intoBill<&Bill::loading_time_unit, asInteger>},
    {"order_id", storedOrderId, restoreOrderId},
    {"other_fee", ofOrder<&Order::other_fee>, intoOrder<&Order::other_fee, asInteger>},
    {"owner_id", ofOrder<&Order::owner_id>, intoOrder<&Order::owner_id, asInteger>},
    {"price_per_kilometer", ofBill<&Bill::price_per_kilometer>,
     intoBill<&Bill::price_per_kilometer, asInteger>},
    {"price_per_loading_time_unit", ofBill<&Bill::price_per_loading_time_unit>,
     intoBill<&Bill::price_per_loading_time_unit, asInteger>},
    {"price_per_minute", ofBill<&Bill::price_per_minute>,
     intoBill<&Bill::price_per_minute, asInteger>},
    {"bill_remark", ofBill<&Bill::remark>, intoOrder<&Order::remark, asText>},
    {"time_cost", ofOrder<&Order::time_cost>, nullptr},
    {"bill_total", ofBill<&Bill::total>, restoreTotal},
    {"walker_id", ofOrder<&Order::walker_id>, intoOrder<&Order::walker_id, asInteger>},
    {"walking_time", ofBill<&Bill::walking_time>, nullptr},
    {"order_created_at", ofOrder<&Order::created_at>, intoOrder<&Order::created_at, asText>},
    {"estimate_bill_distance", ofEstimateBill<&Bill::distance>,
     intoOrder<&Order::estimate_distance, asFloat>},
    {"payment_mode", ofOrder<&Order::payment_mode>, intoOrder<&Order::payment_mode, asInteger>},
    {"rating", ofOrder<&Order::rating>, intoOrder<&Order::rating, asFloat>},
    {"status", ofOrder<&Order::status>, intoOrder<&Order::status, asInteger>},
    {"type", ofOrder<&Order::type>, intoOrder<&Order::type, asInteger>},
    {"walk_completed_at", ofOrder<&Order::walk_completed_at>, nullptr},
    {"walk_started_at", ofOrder<&Order::walk_started_at>, nullptr},
    {"walker_car_num", ofWalker<&Walker::car_num>, nullptr},
    {"walker_name", ofWalker<&Walker::name>, nullptr},
    {"walker_portrait", ofWalker<&Walker::portrait>, nullptr},
    {"walker_phone", ofWalker<&Walker::phone>, nullptr},
    {"walker_rating", ofWalker<&Walker::rating>, nullptr},
    {"walker_accepted_at", ofOrder<&Order::walker_accepted_at>, nullptr},
    {"walker_arrived_at", ofOrder<&Order::walker_arrived_at>, nullptr},
    {"payment_status", ofOrder<&Order::payment_status>, nullptr},
    {"starting_address", ofOrder<&Order::starting_address>,
     intoOrder<&Order::starting_address, asText>},
    {"starting_latitude", ofOrder<&Order::starting_latitude>,
     intoOrder<&Order::starting_latitude, asFloat>},
    {"starting_longitude", ofOrder<&Order::starting_longitude>,
     intoOrder<&Order::starting_longitude, asFloat>},
    {"award_price", ofOrder<&Order::award_price>, intoOrder<&Order::award_price, asFloat>},
    {"order_type", ofOrder<&Order::order_type>, intoOrder<&Order::order_type, asFloat>},
};
// clang-format on
static_assert(std::size(kColumns) == OrderTable::kColumnCount);

// Built at compile time from kColumns, so the names cannot drift from their readers and writers;
// columns() hands out this array.
constexpr auto kColumnNames = [] {
  std::array<std::string_view, std::size(kColumns)> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kColumns[i].name;
  return names;
}();
// DbFile's allField() finds its columns by their position in this table.
static_assert(std::ranges::equal(DbFile::kAllFieldNames,
                                 std::span(kColumnNames).first<DbFile::kAllFieldNames.size()>()));

// Column names of the location table as rebuild() creates it; nothing here reads or writes its
// rows.
constexpr std::string_view kLocationColumns[] = {"name",
                                                 "startLattitude",
                                                 "startLongitude",
                                                 "startAddress",
                                                 "destinationLattitude",
                                                 "destinationLongitude",
                                                 "destinationAddress",
                                                 "owner_id"};

struct ResumeCondition {
  OrderTable::ResumeTarget target;
  std::string_view condition;  // the "where" part, newest first
};

// Tried in this order. The columns hold text: the conditions compare numeric values, so that
// "status<10" holds for 9 and an award of "0.0" counts as none. The creation time's
// "yyyy-MM-dd HH:mm:ss" text sorts newest first.
constexpr ResumeCondition kResumeConditions[] = {
    {OrderTable::ResumeTarget::RewardNoMoney,
     "CAST(order_type AS REAL)=10 and CAST(status AS REAL)>2 and CAST(status AS REAL)<6 and "
     "CAST(award_price AS REAL)<=0 ORDER BY order_created_at DESC"},
    {OrderTable::ResumeTarget::Reward,
     "CAST(order_type AS REAL)=10 and CAST(status AS REAL)>2 and CAST(status AS REAL)<6 and "
     "CAST(award_price AS REAL)>0 ORDER BY order_created_at DESC"},
    {OrderTable::ResumeTarget::InProgress,
     "CAST(order_type AS REAL)=1 and CAST(status AS REAL)>2 and CAST(status AS REAL)<6 "
     "ORDER BY order_created_at DESC"},
    {OrderTable::ResumeTarget::Rating,
     "CAST(order_type AS REAL)=1 and CAST(status AS REAL)>=6 and CAST(status AS REAL)<>8 and "
     "CAST(status AS REAL)<10 ORDER BY order_created_at DESC"},
};

// DbFile takes owned strings, so the names are copied once, on first use, and the same vector
// serves every insert.
const std::vector<std::string>& columnList() {
  static const std::vector<std::string> kNames(kColumnNames.begin(), kColumnNames.end());
  return kNames;
}

}  // namespace

std::span<const std::string_view> OrderTable::columns() {
  return kColumnNames;
}

std::span<const std::string_view> OrderTable::locationColumns() {
  return kLocationColumns;
}

bool OrderTable::rebuild() {
  // One transaction: the four statements cost one write to the disk, not one each.
  return DbFile::inOneTransaction([] {
           // The order table is dropped first so that a login keeps only its own orders. If the
           // drop fails, creation is skipped and the body returns false, which rolls everything
           // back.
           const bool dropped = DbFile::dropTableWithTableName(kTableName);
           // The notice table is only created when missing, never dropped, so the shown notices
           // survive logins; its result is ignored.
           DbFile::createList(kNoticeTableName,
                              SqlText::textColumns(std::span(&kNoticeColumnName, 1)));
           const bool created =
               dropped && DbFile::createList(kTableName, SqlText::textColumns(columns()));
           DbFile::createList(kLocationTableName, SqlText::textColumns(locationColumns()));
           return created;
         }) == DbFile::Transaction::Committed;
}

bool OrderTable::store(std::span<const std::shared_ptr<Order>> orders) {
  // Called alone, this is the outer transaction; rebuild()'s own inOneTransaction joins it, so a
  // false from rebuild() rolls this one back too and nothing changes.
  return DbFile::inOneTransaction([&orders] {
           if (!rebuild()) return false;
           // The count of stored rows is ignored, so a refused row does not fail the login.
           insertAll(orders);
           return true;
         }) == DbFile::Transaction::Committed;
}

bool OrderTable::insert(Order& order) {
  // Changes the caller's order so that the stored order_id column equals its id.
  order.setOrder_id(order.id);
  return DbFile::insertList(kTableName, columnList(), valuesOf(order));
}

// Rows are built first, skipping null orders, then stored in one batch.
std::size_t OrderTable::insertAll(std::span<const std::shared_ptr<Order>> orders) {
  std::vector<std::vector<Value>> rows;
  rows.reserve(orders.size());
  for (const std::shared_ptr<Order>& order : orders) {
    if (!order) continue;
    // Each order is changed in place, as insert() does.
    order->setOrder_id(order->id);
    rows.push_back(valuesOf(*order));
  }
  // DbFile keeps the rows it can store, so the count returned may be lower than rows.size().
  return DbFile::insertLists(kTableName, columnList(), rows);
}

std::vector<Value> OrderTable::valuesOf(const Order& order) {
  // A nil field becomes this empty text, so every row binds 45 values and none of them comes out
  // NULL.
  static const Value kEmpty("");  // copies share its text
  std::vector<Value> values;
  values.reserve(kColumnCount);
  for (const Column& column : kColumns) {
    Value value = column.stored(order);
    values.push_back(value.isNil() ? kEmpty : std::move(value));
  }
  return values;
}

std::shared_ptr<Order> OrderTable::restore(const DbFile::Row& row) {
  auto order = std::make_shared<Order>();
  // Both bills exist before any column is restored, because intoBill() and restoreTotal()
  // dereference them without a check.
  order->bill = Value(std::make_shared<Bill>());
  order->estimate_bill = Value(std::make_shared<Bill>());
  static const std::string kEmpty;
  // Column i sits at row[i + 1]. For example, bill_created_at (i = 0) reads row[1], and with a row
  // of 10 elements, columns 9 onward read the empty text.
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    // Columns with no restore function are skipped, for example time_cost and walker_name, which
    // restore() leaves unset.
    if (kColumns[i].restored == nullptr) continue;
    // Element 0 of the row is the row key.
    kColumns[i].restored(*order, i + 1 < row.size() ? row[i + 1] : kEmpty);
  }
  return order;
}

std::optional<OrderTable::Resume> OrderTable::resumeRows() {
  // Conditions are tried in kResumeConditions order, so a qualifying order_type 10 row wins over
  // an in-progress order_type 1 row even when it is older.
  for (const ResumeCondition& condition : kResumeConditions) {
    std::optional<DbFile::Rows> rows = DbFile::searchListByValue(kTableName, condition.condition);
    // A failed query gives none and is treated like no rows, so the next condition is tried. For
    // example, order_type 1 with status 7 matches only Rating, while status 8 matches no
    // condition.
    if (rows && !rows->empty()) return Resume{condition.target, std::move(*rows)};
  }
  return std::nullopt;
}
