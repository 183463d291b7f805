// The local order table: its schema, one row per order with every value in its column, and the
// orders read back from rows.
#include "app/store/OrderTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/LoginUtil.h"
#include "app/model/Bill.h"
#include "app/model/Walker.h"
#include "tests/app/store/StoreFixture.h"

namespace app::store::test {
namespace {

using platform::Dictionary;
using platform::Value;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Pair;

// The location table's columns in schema order, with the names spelled as the table spells them.
const std::vector<std::string> kLocationColumns = {"name",
                                                   "startLattitude",
                                                   "startLongitude",
                                                   "startAddress",
                                                   "destinationLattitude",
                                                   "destinationLongitude",
                                                   "destinationAddress",
                                                   "owner_id"};

// Builds the expected schema: the ID INTEGER key first, then each name followed by a space and the
// given type.
std::vector<std::string> typed(const std::vector<std::string>& names, const std::string& type) {
  std::vector<std::string> columns = {"ID INTEGER"};
  for (const std::string& name : names) columns.push_back(name + " " + type);
  return columns;
}

// An order with every stored field set, as a login reply maps it.
std::shared_ptr<Order> fullOrder() {
  auto order = std::make_shared<Order>();
  // bill, estimate_bill and walker arrive as nested dictionaries, and the bill's remark holds a
  // quote, a comma and double quotes to test how text is stored.
  order->initWithAttribute(Dictionary{{"id", 31},
                                      {"destination_address", "虹桥, 2号航站楼"},
                                      {"destination_latitude", 31.1942},
                                      {"destination_longitude", 121.3203},
                                      {"base_price", 30},
                                      {"distance_cost", 42.5},
                                      {"other_fee", 5},
                                      {"owner_id", 7},
                                      {"time_cost", 3},
                                      {"walker_id", 12},
                                      {"created_at", "2015-06-01 10:00:00"},
                                      {"payment_mode", 2},
                                      {"rating", 4.5},
                                      {"status", 4},
                                      {"type", 1},
                                      {"walk_completed_at", "2015-06-01 11:00:00"},
                                      {"walk_started_at", "2015-06-01 10:30:00"},
                                      {"walker_accepted_at", "2015-06-01 10:05:00"},
                                      {"walker_arrived_at", "2015-06-01 10:20:00"},
                                      {"payment_status", 1},
                                      {"starting_address", "人民广场"},
                                      {"starting_latitude", 31.2304},
                                      {"starting_longitude", 121.4737},
                                      {"award_price", 0.5},
                                      {"order_type", 1},
                                      {"bill", Dictionary{{"created_at", "2015-06-01 11:01:00"},
                                                          {"base_miles", 5},
                                                          {"free_loading_minute", 20},
                                                          {"distance", 17.5},
                                                          {"id", 9},
                                                          {"loading_cost", 6.5},
                                                          {"loading_time", 25},
                                                          {"loading_time_unit", 10},
                                                          {"price_per_kilometer", 3},
                                                          {"price_per_loading_time_unit", 2},
                                                          {"price_per_minute", 1},
                                                          {"remark", "it's, \"fragile\""},
                                                          {"total", 77.5},
                                                          {"walking_time", 40}}},
                                      {"estimate_bill", Dictionary{{"distance", 16.5}}},
                                      {"walker", Dictionary{{"car_num", "沪A1"},
                                                            {"name", "王师傅"},
                                                            {"portrait", "p.png"},
                                                            {"phone", "138"},
                                                            {"rating", 4.8}}}});
  return order;
}

// fullOrder() as its row stores it, column by column in table order.
const std::vector<std::pair<std::string, std::string>> kFullOrderRow = {
    {"bill_created_at", "2015-06-01 11:01:00"},
    {"destination_address", "虹桥, 2号航站楼"},
    {"destination_latitude", "31.1942"},
    {"destination_longitude", "121.3203"},
    {"bill_base_miles", "5"},
    {"base_price", "30"},
    {"distance_cost", "42.5"},
    {"bill_free_loading_minute", "20"},
    {"bill_distance", "17.5"},
    {"bill_id", "9"},
    {"bill_loading_cost", "6.5"},
    {"bill_loading_time", "25"},
    {"bill_loading_time_unit", "10"},
    {"order_id", "31"},
    {"other_fee", "5"},
    {"owner_id", "7"},
    {"price_per_kilometer", "3"},
    {"price_per_loading_time_unit", "2"},
    {"price_per_minute", "1"},
    {"bill_remark", "it's, \"fragile\""},
    {"time_cost", "3"},
    {"bill_total", "77.5"},
    {"walker_id", "12"},
    {"walking_time", "40"},
    {"order_created_at", "2015-06-01 10:00:00"},
    {"estimate_bill_distance", "16.5"},
    {"payment_mode", "2"},
    {"rating", "4.5"},
    {"status", "4"},
    {"type", "1"},
    {"walk_completed_at", "2015-06-01 11:00:00"},
    {"walk_started_at", "2015-06-01 10:30:00"},
    {"walker_car_num", "沪A1"},
    {"walker_name", "王师傅"},
    {"walker_portrait", "p.png"},
    {"walker_phone", "138"},
    {"walker_rating", "4.8"},
    {"walker_accepted_at", "2015-06-01 10:05:00"},
    {"walker_arrived_at", "2015-06-01 10:20:00"},
    {"payment_status", "1"},
    {"starting_address", "人民广场"},
    {"starting_latitude", "31.2304"},
    {"starting_longitude", "121.4737"},
    {"award_price", "0.5"},
    {"order_type", "1"}};

// The column names of the order table, as the row above lists them.
std::vector<std::string> orderColumns() {
  std::vector<std::string> names;
  for (const auto& cell : kFullOrderRow) names.push_back(cell.first);
  return names;
}

class OrderTableTest : public StoreFixture {
 protected:
  // Each test starts from freshly rebuilt tables.
  void SetUp() override {
    StoreFixture::SetUp();
    OrderTable::rebuild();
  }

  static std::vector<DbFile::Row> allRows() {
    // A failed read counts as no rows.
    return DbFile::getAllList(OrderTable::kTableName).value_or(DbFile::Rows());
  }
  // The stored row's texts after its key, each with the name of its column.
  static std::vector<std::pair<std::string, std::string>> namedRow(const DbFile::Row& row) {
    std::vector<std::pair<std::string, std::string>> named;
    const auto columns = OrderTable::columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // row[0] is the key, so column i sits at row[i + 1]; a short row shows "<missing>" instead
      // of reading past its end.
      named.emplace_back(columns[i], i + 1 < row.size() ? row[i + 1] : "<missing>");
    }
    return named;
  }
};

TEST_F(OrderTableTest, RebuildMakesTheThreeTablesWithTheirTextColumns) {
  // The order table's columns must match kFullOrderRow's names exactly, each of them TEXT after
  // the ID key.
  EXPECT_THAT(schemaOf(OrderTable::kTableName), ElementsAreArray(typed(orderColumns(), "TEXT")));
  EXPECT_THAT(schemaOf(OrderTable::kNoticeTableName),
              ElementsAreArray(typed({"notificationId"}, "TEXT")));
  EXPECT_THAT(schemaOf(OrderTable::kLocationTableName),
              ElementsAreArray(typed(kLocationColumns, "TEXT")));
}

TEST_F(OrderTableTest, RebuildEmptiesTheOrdersAndKeepsTheShownNotices) {
  ASSERT_TRUE(OrderTable::insert(*fullOrder()));
  ASSERT_TRUE(DbFile::insertList(OrderTable::kNoticeTableName, {"notificationId"}, {"n1"}));

  // rebuild empties the order table only; the notice table keeps the id inserted above.
  OrderTable::rebuild();

  EXPECT_TRUE(allRows().empty());
  EXPECT_EQ(DbFile::searchListCount(OrderTable::kNoticeTableName), 1);
}

TEST_F(OrderTableTest, StoreReplacesTheOrdersAtOnce) {
  ASSERT_TRUE(OrderTable::insert(*fullOrder()));
  auto first = std::make_shared<Order>();
  first->id = 5;
  auto second = std::make_shared<Order>();
  second->id = 6;

  // store replaces the full order inserted above with exactly these two orders, in this order.
  EXPECT_TRUE(OrderTable::store(std::vector<std::shared_ptr<Order>>{first, second}));

  const std::vector<DbFile::Row> rows = allRows();
  ASSERT_EQ(rows.size(), 2U);
  // restore turns a row back into an order, and its order_id reads back as an integer.
  EXPECT_EQ(OrderTable::restore(rows[0])->order_id(), Value(5));
  EXPECT_EQ(OrderTable::restore(rows[1])->order_id(), Value(6));
}

TEST_F(OrderTableTest, AStoreThatCannotRebuildTheTableChangesNothing) {
  ASSERT_TRUE(OrderTable::insert(*fullOrder()));
  const std::vector<DbFile::Row> before = allRows();
  // A second connection holds the write lock for longer than the 50 ms busy wait.
  SqliteConnection::setBusyTimeout(std::chrono::milliseconds(50));
  auto other = openOwnConnection();
  ASSERT_TRUE(other->execute("BEGIN IMMEDIATE"));

  auto order = std::make_shared<Order>();
  order->id = 5;
  // Neither store nor rebuild can begin, and both report failure.
  EXPECT_FALSE(OrderTable::store(std::vector<std::shared_ptr<Order>>{order}));
  EXPECT_FALSE(OrderTable::rebuild());
  ASSERT_TRUE(other->execute("COMMIT"));

  // The row inserted first is still there, unchanged.
  EXPECT_EQ(allRows(), before);
}

TEST_F(OrderTableTest, StoresEveryValueAsTextInItsColumn) {
  ASSERT_TRUE(OrderTable::insert(*fullOrder()));
  const std::vector<DbFile::Row> rows = allRows();
  ASSERT_EQ(rows.size(), 1U);
  // One cell for each of the 45 columns plus the key, which makes 46 cells.
  ASSERT_EQ(rows[0].size(), kFullOrderRow.size() + 1);
  // Nested values are flattened into the row: the bill's values under bill_ names or names of
  // their own, the walker's under walker_ names, and the order's created_at as order_created_at.
  EXPECT_THAT(namedRow(rows[0]), ElementsAreArray(kFullOrderRow));
}

TEST_F(OrderTableTest, TheOrderIdIsTheOrdersIdEvenWhenTheReplyGaveAnother) {
  auto order = fullOrder();
  // The order carries its own order_id of 999, but insert writes the order's id, 31, and sets it
  // back on the order as well.
  order->setOrder_id(999);
  ASSERT_TRUE(OrderTable::insert(*order));
  EXPECT_EQ(order->order_id(), Value(31));
  EXPECT_THAT(namedRow(allRows().at(0)), Contains(Pair("order_id", "31")));
}

TEST_F(OrderTableTest, InsertAllStoresTheRowsOfInsertOneByOneAndSkipsNulls) {
  auto full = fullOrder();
  full->setOrder_id(999);
  auto bare = std::make_shared<Order>();
  bare->id = 5;
  ASSERT_TRUE(OrderTable::insert(*fullOrder()));
  ASSERT_TRUE(OrderTable::insert(*bare));
  const std::vector<DbFile::Row> oneByOne = allRows();
  OrderTable::rebuild();

  // The null entry is skipped and is not counted, so two rows are stored.
  EXPECT_EQ(OrderTable::insertAll(std::vector<std::shared_ptr<Order>>{full, nullptr, bare}), 2U);

  // The rows, keys included, equal those from inserting the two orders one by one.
  EXPECT_EQ(allRows(), oneByOne);
  EXPECT_EQ(full->order_id(), Value(31));
}

TEST_F(OrderTableTest, ARestoredOrderReadsBackIntegersFloatsAndTexts) {
  ASSERT_TRUE(OrderTable::insert(*fullOrder()));
  // LoginUtil::arrayToOrder restores an order from every row it is given.
  const auto orders = LoginUtil::arrayToOrder(allRows());
  ASSERT_EQ(orders.size(), 1U);
  const Order& order = *orders[0];
  const auto bill = order.bill.objectAs<Bill>();
  const auto estimate = order.estimate_bill.objectAs<Bill>();
  ASSERT_NE(bill, nullptr);
  ASSERT_NE(estimate, nullptr);
  // The bill and the estimate are separate objects.
  EXPECT_NE(bill, estimate);

  const auto isInteger = [](const Value& value, std::int64_t expected) {
    return value.isInteger() && value.integerValue() == expected;
  };
  const auto isFloat = [](const Value& value, float expected) {
    return value.isSinglePrecision() && value.floatValue() == expected;
  };
  // Some columns read back as integers and others as single floats, even when the value is whole
  // (order_type 1 becomes 1.0F).
  EXPECT_TRUE(isInteger(order.order_id(), 31));
  EXPECT_TRUE(isInteger(order.status, 4));
  EXPECT_TRUE(isInteger(order.other_fee, 5));
  EXPECT_TRUE(isInteger(bill->price_per_minute, 1));
  EXPECT_TRUE(isFloat(order.order_type, 1.0F));
  EXPECT_TRUE(isFloat(order.award_price, 0.5F));
  EXPECT_TRUE(isFloat(order.destination_latitude, 31.1942F));
  EXPECT_TRUE(isFloat(order.estimate_distance, 16.5F));
  EXPECT_TRUE(isFloat(bill->loading_time, 25.0F));
  // The order's total, the bill's total and the estimate's total all read 77.5 from bill_total;
  // the estimate dictionary gave only a distance.
  for (const Value* total :
       {&order.total_cost, &std::as_const(*bill).total, &std::as_const(*estimate).total}) {
    EXPECT_TRUE(isFloat(*total, 77.5F));
  }
  // The remark is read from bill_remark onto the order and keeps its quotes and comma.
  EXPECT_EQ(order.remark, Value("it's, \"fragile\""));
  EXPECT_EQ(order.created_at, Value("2015-06-01 10:00:00"));
  EXPECT_EQ(bill->created_at, Value("2015-06-01 11:01:00"));
  // Columns that are not read back, and records the table does not hold.
  EXPECT_TRUE(order.time_cost.isAbsent());
  EXPECT_TRUE(order.walk_started_at.isAbsent());
  EXPECT_TRUE(bill->remark.isAbsent());
  EXPECT_TRUE(bill->walking_time.isAbsent());
  EXPECT_TRUE(order.walker.isAbsent());
  // id itself is not restored; only order_id is.
  EXPECT_TRUE(order.id.isAbsent());
}

TEST_F(OrderTableTest, AFieldTheOrderLacksIsEmptyAndReadsBackAsZero) {
  Order bare;
  bare.id = 5;
  ASSERT_TRUE(OrderTable::insert(bare));
  const DbFile::Row row = allRows().at(0);
  // Every cell except order_id is empty because the order lacks those fields.
  for (const auto& [column, text] : namedRow(row)) {
    if (column != "order_id") {
      EXPECT_EQ(text, "") << column;
    }
  }
  const auto order = OrderTable::restore(row);
  // Empty cells read back as 0 for numbers and as empty text for texts.
  EXPECT_EQ(order->status, Value(0));
  EXPECT_EQ(order->award_price, Value(0));
  EXPECT_EQ(order->starting_address, Value(""));
}

TEST_F(OrderTableTest, ARowThatEndsEarlyReadsItsMissingColumnsAsEmpty) {
  // The row holds only the key and bill_created_at, so every later column reads as empty.
  const auto order = OrderTable::restore({"1", "2015-06-01"});
  EXPECT_EQ(order->bill.objectAs<Bill>()->created_at, Value("2015-06-01"));
  EXPECT_EQ(order->status, Value(0));
}

TEST_F(OrderTableTest, CreateDBMakesTheLocationTableWithoutColumnTypes) {
  DbFile::dropTableWithTableName(OrderTable::kLocationTableName);
  // createDB makes the location table with bare column names, unlike rebuild.
  LoginUtil().createDB();
  EXPECT_THAT(schemaOf(OrderTable::kLocationTableName),
              ElementsAreArray(typed(kLocationColumns, "")));
}

}  // namespace
}  // namespace app::store::test
