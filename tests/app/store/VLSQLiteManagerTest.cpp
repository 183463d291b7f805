// VLSQLiteManager: rows as dictionaries, inserts filtered by column name, the all-or-nothing list
// insert and rewrite, and main-thread reads during a background rewrite.

#include "app/store/VLSQLiteManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "tests/app/store/StoreFixture.h"

namespace app::store::test {
namespace {

using platform::Dictionary;
using platform::Value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same name is used with a statement appended in the bad-name test; walkerTypesTable is never
// created in this file.
constexpr std::string_view kTable = "allCityTable";
// Three text columns; the manager adds the ID row key, so schemaOf reports 4 columns (test at
// 554).
const std::vector<std::string> kDefinitions = {"localID text", "city text", "province text"};

// The rows without their row key.
std::vector<Dictionary> rowsWithoutKey() {
  // Drops the ID key so expected rows can be built with city(); the tests that check ID read it
  // separately.
  std::vector<Dictionary> rows = VLSQLiteManager::arrayWithTableName(kTable);
  for (Dictionary& row : rows) row.remove("ID");
  return rows;
}

// Ids passed as numbers come back as text, so expected rows are written as city("1", ...).
Dictionary city(Value id, Value name) {
  return {{"localID", std::move(id)}, {"city", std::move(name)}, {"province", "省"}};
}

class VLSQLiteManagerTest : public StoreFixture {
 protected:
  // The base SetUp runs first to install the transport; a failed table creation stops the test
  // before its body runs.
  void SetUp() override {
    StoreFixture::SetUp();
    ASSERT_TRUE(VLSQLiteManager::createTableWithTableName(kTable, kDefinitions));
  }
};

// Keys come back in column order with ID first; ID is an integer, while numbers in text columns
// come back as text, so 12 gives "12" and 1.5 gives "1.5".
TEST_F(VLSQLiteManagerTest, RowsReadBackWithAnIntegerKeyAndTextColumns) {
  ASSERT_TRUE(VLSQLiteManager::insertTableWithTableName(kTable, city(12, 1.5)));
  ASSERT_TRUE(VLSQLiteManager::insertTableWithTableName(kTable, Dictionary{{"city", "杭州"}}));

  const std::vector<Dictionary> rows = VLSQLiteManager::arrayWithTableName(kTable);
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].keys(), (std::vector<std::string>{"ID", "localID", "city", "province"}));
  EXPECT_TRUE(rows[0]["ID"].isInteger());
  EXPECT_EQ(rows[0]["ID"], Value(1));
  EXPECT_EQ(rows[0]["localID"], Value("12")) << "a number comes back as its text";
  EXPECT_EQ(rows[0]["city"], Value("1.5"));
  EXPECT_EQ(rows[1]["localID"], Value("")) << "a NULL cell reads as empty";
}

// A missing table, or a name with a statement appended, yields no rows, and an insert into a
// missing table returns false.
TEST_F(VLSQLiteManagerTest, MissingTableOrBadNameGivesNoRows) {
  EXPECT_THAT(VLSQLiteManager::arrayWithTableName("walkerTypesTable"), IsEmpty());
  EXPECT_THAT(VLSQLiteManager::arrayWithTableName("allCityTable; --"), IsEmpty());
  EXPECT_FALSE(VLSQLiteManager::insertTableWithTableName("walkerTypesTable", city(1, "a")));
}

// An empty name or an empty definition list is refused, while dropping an existing table succeeds
// and leaves no schema.
TEST_F(VLSQLiteManagerTest, CreateAndDropRefuseEmptyNamesAndLists) {
  EXPECT_FALSE(VLSQLiteManager::createTableWithTableName("", kDefinitions));
  EXPECT_FALSE(VLSQLiteManager::createTableWithTableName("t", {}));
  EXPECT_FALSE(VLSQLiteManager::dropTableWithTableName(""));
  EXPECT_TRUE(VLSQLiteManager::dropTableWithTableName(kTable));
  EXPECT_THAT(schemaOf(kTable), IsEmpty());
}

// ---- The insert of one dictionary

struct FilterCase {
  std::string name;
  Dictionary dict;
  bool inserted;
  // Every column appears in the expected row, with "" for the columns the dictionary did not fill.
  Dictionary row;  // without its key; empty when none went in
};

class InsertFilterTest : public VLSQLiteManagerTest,
                         public ::testing::WithParamInterface<FilterCase> {};

// When the insert succeeds, exactly one row goes in; when it fails, the table stays empty.
TEST_P(InsertFilterTest, KeepsOnlyKeysThatNameAColumn) {
  EXPECT_EQ(VLSQLiteManager::insertTableWithTableName(kTable, GetParam().dict),
            GetParam().inserted);
  const std::vector<Dictionary> rows = rowsWithoutKey();
  if (GetParam().inserted) {
    EXPECT_THAT(rows, ElementsAre(GetParam().row));
  } else {
    EXPECT_THAT(rows, IsEmpty());
  }
}

// Key matching ignores case but stores under the table's own column name; keys such as "nope" and
// "city'" are dropped, quoted text is stored verbatim, and a dictionary naming no column inserts
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Dictionaries, InsertFilterTest,
    ::testing::Values(FilterCase{"EveryColumn",
                                 city(12, "上海"),
                                 true,
                                 {{"localID", "12"}, {"city", "上海"}, {"province", "省"}}},
                      FilterCase{"KeyInAnotherCase",
                                 {{"City", "上海"}, {"LOCALID", 3}},
                                 true,
                                 {{"localID", "3"}, {"city", "上海"}, {"province", ""}}},
                      FilterCase{"KeyThatNamesNoColumnIsLeftOut",
                                 {{"nope", 1}, {"city", "上海"}, {"city'", "x"}},
                                 true,
                                 {{"localID", ""}, {"city", "上海"}, {"province", ""}}},
                      FilterCase{"QuoteCommaAndStatementStayIntact",
                                 {{"city", "O'Brien, 上海'); DROP TABLE allCityTable; --"}},
                                 true,
                                 {{"localID", ""},
                                  {"city", "O'Brien, 上海'); DROP TABLE allCityTable; --"},
                                  {"province", ""}}},
                      FilterCase{"NoKeyNamesAColumn", {{"nope", 1}}, false, {}},
                      FilterCase{"EmptyDictionary", {}, false, {}}),
    CaseName());

// ---- All or nothing

TEST_F(VLSQLiteManagerTest, ListInsertPutsEveryRowInOrder) {
  // Rows go in, and read back, in list order.
  EXPECT_TRUE(VLSQLiteManager::insertTableWithTableName(
      kTable, std::vector<Dictionary>{city(1, "a"), city(2, "b"), city(3, "c")}));
  EXPECT_THAT(rowsWithoutKey(), ElementsAre(city("1", "a"), city("2", "b"), city("3", "c")));
}

// Each row is stored by its own keys: columns it lacks read "" and keys naming no column are
// dropped.
TEST_F(VLSQLiteManagerTest, ListInsertOfRowsWithOtherKeysStoresEachByItsOwnKeys) {
  EXPECT_TRUE(VLSQLiteManager::insertTableWithTableName(
      kTable, std::vector<Dictionary>{{{"city", "a"}},
                                      city(2, "b"),
                                      {{"province", "浙江"}, {"localID", 3}, {"nope", 0}},
                                      city(4, "d")}));
  EXPECT_THAT(
      rowsWithoutKey(),
      ElementsAre(Dictionary{{"localID", ""}, {"city", "a"}, {"province", ""}}, city("2", "b"),
                  Dictionary{{"localID", "3"}, {"city", ""}, {"province", "浙江"}},
                  city("4", "d")));
}

// A row naming no column fails the whole list, so city(2, "b") before it is not kept; an empty
// list also returns false.
TEST_F(VLSQLiteManagerTest, ListInsertWithAFailingRowInsertsNothing) {
  ASSERT_TRUE(VLSQLiteManager::insertTableWithTableName(kTable, city(1, "old")));

  EXPECT_FALSE(VLSQLiteManager::insertTableWithTableName(
      kTable, std::vector<Dictionary>{city(2, "b"), Dictionary{{"nope", 1}}, city(3, "c")}));
  EXPECT_FALSE(VLSQLiteManager::insertTableWithTableName(kTable, std::vector<Dictionary>{}));

  EXPECT_THAT(rowsWithoutKey(), ElementsAre(city("1", "old")));
}

// The rewrite makes a new table, so the first new row gets ID 1 again.
TEST_F(VLSQLiteManagerTest, RewriteReplacesTheTable) {
  ASSERT_TRUE(VLSQLiteManager::insertTableWithTableName(kTable, city(1, "old")));

  EXPECT_TRUE(VLSQLiteManager::rewriteTableWithTableName(kTable, kDefinitions,
                                                         {city(5, "new"), city(6, "newer")}));

  const std::vector<Dictionary> rows = VLSQLiteManager::arrayWithTableName(kTable);
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0]["ID"], Value(1)) << "a new table counts its keys from 1";
  EXPECT_THAT(rowsWithoutKey(), ElementsAre(city("5", "new"), city("6", "newer")));
}

// A rewrite with no rows succeeds and leaves the table with its 4 columns, ID plus three, and no
// rows.
TEST_F(VLSQLiteManagerTest, RewriteWithNoRowsLeavesAnEmptyTable) {
  ASSERT_TRUE(VLSQLiteManager::insertTableWithTableName(kTable, city(1, "old")));
  EXPECT_TRUE(VLSQLiteManager::rewriteTableWithTableName(kTable, kDefinitions, {}));
  EXPECT_THAT(VLSQLiteManager::arrayWithTableName(kTable), IsEmpty());
  EXPECT_EQ(schemaOf(kTable).size(), 4U);
}

// A rewrite that fails on a row keeps the old schema and rows, even though it asked for different
// columns.
TEST_F(VLSQLiteManagerTest, FailedInsertMidRewriteLeavesTheOldTable) {
  ASSERT_TRUE(VLSQLiteManager::insertTableWithTableName(kTable, city(1, "old")));
  const std::vector<std::string> oldSchema = schemaOf(kTable);

  EXPECT_FALSE(VLSQLiteManager::rewriteTableWithTableName(
      kTable, {"localID text", "city text"},
      {city(5, "new"), Dictionary{{"nope", 1}}, city(6, "newer")}));

  EXPECT_EQ(schemaOf(kTable), oldSchema);
  EXPECT_THAT(rowsWithoutKey(), ElementsAre(city("1", "old")));
  EXPECT_TRUE(VLSQLiteManager::insertTableWithTableName(kTable, city(2, "after")))
      << "the connection is usable again";
}

// A main-thread reader during a background rewrite sees the old table or the whole new one,
// never part of it, and no read fails.
TEST_F(VLSQLiteManagerTest, ReadsDuringABackgroundRewriteSeeAllOrNothing) {
  // The main thread reads until the background rewrite of 3000 rows reports done; every count seen
  // must be the old 1 or the full 3000.
  constexpr std::size_t kRows = 3000;
  std::vector<Dictionary> rows;
  for (std::size_t i = 0; i < kRows; ++i) rows.push_back(city(static_cast<long>(i), "城市"));
  ASSERT_TRUE(VLSQLiteManager::insertTableWithTableName(kTable, city(1, "old")));

  std::atomic<bool> done = false;
  // rows and done are captured by reference; both outlive the task because the main thread waits
  // for done before going on.
  platform::dispatch::background([&rows, &done] {
    EXPECT_TRUE(VLSQLiteManager::rewriteTableWithTableName(kTable, kDefinitions, rows));
    done = true;
  });
  std::vector<std::size_t> seen;
  while (!done) seen.push_back(VLSQLiteManager::arrayWithTableName(kTable).size());
  // Drains the main loop before the final read of all 3000 rows.
  loop_.runUntilIdle();

  for (std::size_t count : seen) EXPECT_TRUE(count == 1 || count == kRows) << count;
  EXPECT_EQ(VLSQLiteManager::arrayWithTableName(kTable).size(), kRows);
}

}  // namespace
}  // namespace app::store::test
