// DbFile: values bound and read back intact, refusals that leave the file alone, rows and their
// order, the file closed after every call, and a busy database waited out.

#include "app/store/DbFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/store/VLSQLiteManager.h"
#include "tests/app/store/StoreFixture.h"

namespace app::store::test {
namespace {

using platform::Value;

using Rows = DbFile::Rows;

// Every test here creates this table; the refusal cases use it wherever only another argument is
// wrong.
constexpr std::string_view kTable = "orderTable";

// How many of the process's open files are the database or its journal.
int openDatabaseFiles() {
  const std::string path = LocalFile::path();
  int open = 0;
  std::error_code error;
  // Each entry in /proc/self/fd is a symlink to what that descriptor has open, so the targets name
  // every file the process holds; if the directory cannot be read, the loop ends and 0 is
  // returned.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    const auto target = std::filesystem::read_symlink(entry.path(), error);
    // A prefix match also counts journal files whose names extend the database path.
    if (!error && target.string().starts_with(path)) ++open;
  }
  return open;
}

class DbFileTest : public StoreFixture {
 protected:
  // These three text columns are the ones every row-based test reads back after the row's key.
  static void createOrders() {
    ASSERT_TRUE(DbFile::createList(kTable, {"order_id text", "remark text", "status text"}));
  }
  static void insertOrder(Value orderId, Value remark, Value status) {
    ASSERT_TRUE(DbFile::insertList(kTable, {"order_id", "remark", "status"},
                                   {std::move(orderId), std::move(remark), std::move(status)}));
  }
};

// ---- Values

struct ValueCase {
  std::string name;
  Value value;
  std::string stored;
};

class DbFileValueTest : public DbFileTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(DbFileValueTest, InsertedValueReadsBackIntact) {
  createOrders();
  insertOrder(7, GetParam().value, 4);

  // Every row reads back as text: the row key first ("1" for the first insert), then order_id,
  // remark and status.
  EXPECT_EQ(DbFile::searchListByValue(kTable, "order_id=7"),
            (Rows{{"1", "7", GetParam().stored, "4"}}));
  EXPECT_EQ(DbFile::getAllList(kTable), (Rows{{"1", "7", GetParam().stored, "4"}}))
      << "no extra row and no dropped table";
}

TEST_P(DbFileValueTest, UpdatedValueReadsBackIntactAndTouchesOnlyItsRow) {
  createOrders();
  insertOrder(7, "old", 4);
  insertOrder(8, "other", 4);

  // Row 7 gets the new remark and status 5; row 8 must keep "other" and 4.
  ASSERT_TRUE(
      DbFile::updateList(kTable, {"remark", "status"}, {GetParam().value, 5}, "order_id", 7));

  EXPECT_EQ(DbFile::getAllList(kTable),
            (Rows{{"1", "7", GetParam().stored, "5"}, {"2", "8", "other", "4"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Values, DbFileValueTest,
    ::testing::Values(ValueCase{"Quote", "O'Brien's", "O'Brien's"},
                      ValueCase{"CommaAndChinese", "上海市, 浦东新区", "上海市, 浦东新区"},
                      ValueCase{"StatementInAValue", "x'); DROP TABLE orderTable; --",
                                "x'); DROP TABLE orderTable; --"},
                      ValueCase{"PlaceholderCharacters", "?1 :a %@ '%@'", "?1 :a %@ '%@'"},
                      ValueCase{"Integer", 42, "42"}, ValueCase{"Double", 2.5, "2.5"},
                      ValueCase{"Float", Value::ofFloat(0.1F), "0.1"},
                      ValueCase{"EmptyText", "", ""}, ValueCase{"NilReadsAsEmpty", Value(), ""}),
    CaseName());

// ---- Refusals

struct RefusalCase {
  std::string name;
  std::function<bool()> refused;
};

class DbFileRefusalTest : public DbFileTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DbFileRefusalTest, RefusesWithoutTouchingTheFile) {
  // Each call is refused on its own arguments, before the database file has even been created.
  EXPECT_TRUE(GetParam().refused());
  EXPECT_FALSE(std::filesystem::exists(LocalFile::path()));
}

// Names and definitions holding quotes or statement text are refused before any SQL runs.
// insertLists and searchListCount report a refusal as 0; the searches report it as no value.
INSTANTIATE_TEST_SUITE_P(
    Calls, DbFileRefusalTest,
    ::testing::Values(
        RefusalCase{"CreateWithNoDefinitions", [] { return !DbFile::createList(kTable, {}); }},
        RefusalCase{"CreateWithNoName", [] { return !DbFile::createList("", {"a text"}); }},
        RefusalCase{"CreateWithAQuotedName",
                    [] { return !DbFile::createList("t'; drop table x; --", {"a text"}); }},
        RefusalCase{"CreateWithAStatementInADefinition",
                    [] { return !DbFile::createList(kTable, {"a text); drop table x; --"}); }},
        RefusalCase{"InsertWithNoName", [] { return !DbFile::insertList("", {"a"}, {1}); }},
        RefusalCase{"InsertWithNoColumns", [] { return !DbFile::insertList(kTable, {}, {1}); }},
        RefusalCase{"InsertWithNoValues", [] { return !DbFile::insertList(kTable, {"a"}, {}); }},
        RefusalCase{"InsertWithAQuotedColumn",
                    [] { return !DbFile::insertList(kTable, {"a'"}, {1}); }},
        RefusalCase{"InsertListsWithNoName",
                    [] { return DbFile::insertLists("", {"a"}, {{1}}) == 0; }},
        RefusalCase{"InsertListsWithNoColumns",
                    [] { return DbFile::insertLists(kTable, {}, {{1}}) == 0; }},
        RefusalCase{"InsertListsWithAQuotedColumn",
                    [] { return DbFile::insertLists(kTable, {"a'"}, {{1}}) == 0; }},
        RefusalCase{"SearchWithNoName",
                    [] { return !DbFile::searchListByValue("", "1=1").has_value(); }},
        RefusalCase{"AllWithNoName", [] { return !DbFile::getAllList("").has_value(); }},
        RefusalCase{"DropWithNoName", [] { return !DbFile::dropTableWithTableName(""); }},
        RefusalCase{"UpdateWithUnequalLists",
                    [] {
                      // Two columns for one value: the two lists must be the same length.
                      return !DbFile::updateList(kTable, {"a", "b"}, {1}, "id", 1);
                    }},
        RefusalCase{"UpdateWithNoColumns",
                    [] { return !DbFile::updateList(kTable, {}, {}, "id", 1); }},
        RefusalCase{"CountWithNoName", [] { return DbFile::searchListCount("") == 0; }},
        RefusalCase{"KeyValueOfAnUnknownField",
                    [] { return !DbFile::searchKeyValue(kTable, "nope").has_value(); }}),
    CaseName());

// ---- Rows

TEST_F(DbFileTest, ConditionsOrderAndCountRows) {
  createOrders();
  insertOrder(1, "first", 4);
  insertOrder(2, "second", 9);
  insertOrder(3, "third", 4);

  // The condition text follows WHERE as it is, so it may carry ORDER BY; rows 3 and 1 come back in
  // descending order_id.
  EXPECT_EQ(DbFile::searchListByValue(kTable, "status=4 ORDER BY order_id DESC"),
            (Rows{{"3", "3", "third", "4"}, {"1", "1", "first", "4"}}));
  // A search with no match gives an empty result, not a missing one.
  EXPECT_EQ(DbFile::searchListByValue(kTable, "status=5"), Rows());
  EXPECT_EQ(DbFile::searchListCount(kTable), 3);

  // This deletes rows 1 and 3 and leaves row 2 alone.
  EXPECT_TRUE(DbFile::deleteList(kTable, "status=4"));
  EXPECT_EQ(DbFile::getAllList(kTable), (Rows{{"2", "2", "second", "9"}}));
}

TEST_F(DbFileTest, BoundSearchMatchesWhatInsertStoredAndNeverRunsAValueAsSql) {
  createOrders();
  // A 64-bit id stored as its decimal text, and a row written by a statement with the value in it.
  insertOrder(std::int64_t{9007199254740993}, "big", 4);
  ASSERT_TRUE(DbFile::insertList(kTable, {"order_id", "remark"}, {"7", "old"}));

  EXPECT_EQ(DbFile::searchListByValue(kTable, "order_id=?", {std::int64_t{9007199254740993}}),
            (Rows{{"1", "9007199254740993", "big", "4"}}));
  // The bound integer 7 matches the text "7" because SQLite applies the column's text affinity to
  // the compared value. The second row has no status and reads it as empty.
  EXPECT_EQ(DbFile::searchListByValue(kTable, "order_id=? and remark=?", {7, "old"}),
            (Rows{{"2", "7", "old", ""}}));
  // Bound as one text value, "7 or 1=1" matches nothing instead of widening the condition.
  EXPECT_EQ(DbFile::searchListByValue(kTable, "order_id=?", {"7 or 1=1"}), Rows());
  EXPECT_FALSE(DbFile::searchListByValue(kTable, "order_id=?", {}).has_value())
      << "a parameter left unbound";
  EXPECT_FALSE(DbFile::searchListByValue(kTable, "order_id=7", {7}).has_value())
      << "a value without its parameter";
}

TEST_F(DbFileTest, InsertListsStoresRowsAsInsertListAndLeavesOutOnlyTheRefusedOnes) {
  createOrders();
  // The two-value row does not fit three columns and is skipped. The other two are stored, so the
  // count is 2 and the stored rows take keys 1 and 2.
  EXPECT_EQ(DbFile::insertLists(kTable, {"order_id", "remark", "status"},
                                {{1, "O'Brien", 4}, {2, "too short"}, {3, Value(), 2.5}}),
            2U);
  EXPECT_EQ(DbFile::getAllList(kTable), (Rows{{"1", "1", "O'Brien", "4"}, {"2", "3", "", "2.5"}}));

  EXPECT_EQ(DbFile::insertLists(kTable, {"nope"}, {{1}, {2}}), 0U) << "no such column";
  EXPECT_EQ(DbFile::searchListCount(kTable), 2);
}

TEST_F(DbFileTest, ColumnsLeftOutReadAsEmpty) {
  createOrders();
  ASSERT_TRUE(DbFile::insertList(kTable, {"remark"}, {"only"}));
  // Only remark was given, so the row reads as key 1, an empty order_id, the remark and an empty
  // status.
  EXPECT_EQ(DbFile::getAllList(kTable), (Rows{{"1", "", "only", ""}}));
}

TEST_F(DbFileTest, CreatingAgainKeepsRowsAndDroppingRemovesTheTable) {
  createOrders();
  insertOrder(1, "kept", 4);
  // Creating a table that already exists is not an error, and the table keeps its rows.
  createOrders();
  EXPECT_EQ(DbFile::searchListCount(kTable), 1);

  EXPECT_TRUE(DbFile::dropTableWithTableName(kTable));
  EXPECT_TRUE(DbFile::dropTableWithTableName(kTable)) << "IF EXISTS";
  // Once the table is dropped, reads give no value instead of an empty list, and writes fail.
  EXPECT_FALSE(DbFile::searchListByValue(kTable, "1=1").has_value());
  EXPECT_FALSE(DbFile::getAllList(kTable).has_value());
  EXPECT_EQ(DbFile::searchListCount(kTable), 0);
  EXPECT_FALSE(DbFile::insertList(kTable, {"order_id"}, {1}));
}

TEST_F(DbFileTest, BadConditionOrMismatchedValuesFail) {
  createOrders();
  // A malformed condition gives no value; malformed inserts and deletes return false and store
  // nothing, so the count stays 0.
  EXPECT_FALSE(DbFile::searchListByValue(kTable, "status = = 4").has_value());
  EXPECT_FALSE(DbFile::insertList(kTable, {"order_id", "remark"}, {1}));
  EXPECT_FALSE(DbFile::insertList(kTable, {"nope"}, {1}));
  EXPECT_FALSE(DbFile::deleteList(kTable, "nope ="));
  EXPECT_EQ(DbFile::searchListCount(kTable), 0);
}

TEST_F(DbFileTest, FileThatCannotBeOpenedGivesEmptyRowsAndNo) {
  std::filesystem::create_directories(LocalFile::path());  // a folder where the file should be

  EXPECT_EQ(DbFile::searchListByValue(kTable, "1=1"), Rows()) << "empty, not none";
  EXPECT_FALSE(DbFile::createList(kTable, {"a text"}));
  EXPECT_FALSE(DbFile::insertList(kTable, {"a"}, {1}));
  EXPECT_FALSE(DbFile::dropTableWithTableName(kTable));
  EXPECT_EQ(DbFile::searchListCount(kTable), 0);
  EXPECT_EQ(DbFile::insertLists(kTable, {"a"}, {{1}}), 0U);
  // The transaction cannot begin, so its body must never run.
  bool ran = false;
  EXPECT_EQ(DbFile::inOneTransaction([&ran] { return ran = true; }), DbFile::Transaction::NotBegun);
  EXPECT_FALSE(ran);
}

TEST_F(DbFileTest, ClosesTheFileAfterEveryCall) {
  // These include successful and failing calls and a transaction; none may leave the database or
  // its journal open.
  const std::vector<std::function<void()>> calls = {
      [] { DbFile::createList(kTable, {"order_id text"}); },
      [] { DbFile::insertList(kTable, {"order_id"}, {1}); },
      [] { DbFile::insertList(kTable, {"nope"}, {1}); },
      [] {
        DbFile::insertLists(kTable, {"order_id"}, {{2}, {3}});
      },
      [] {
        DbFile::inOneTransaction([] { return DbFile::insertList(kTable, {"order_id"}, {4}); });
      },
      [] { DbFile::searchListByValue(kTable, "order_id=1"); },
      [] { DbFile::searchListByValue(kTable, "not sql"); },
      [] { DbFile::updateList(kTable, {"order_id"}, {2}, "order_id", 1); },
      [] { DbFile::searchKeyValue(kTable, "bill_created_at"); },
      [] { DbFile::deleteList(kTable, "order_id=2"); },
      [] { DbFile::dropTableWithTableName(kTable); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    calls[i]();
    // The index in the message names the call that left a file open.
    EXPECT_EQ(openDatabaseFiles(), 0) << "after call " << i;
  }
}

TEST_F(DbFileTest, AllFieldGivesTheOrderColumnPositions) {
  // allField maps each order column name to its 1-based position, written as text and kept in
  // table order.
  const platform::Dictionary& fields = DbFile::sharedInstance().allField();
  EXPECT_EQ(fields.size(), 39U);
  EXPECT_EQ(fields.keys().front(), "bill_created_at");
  EXPECT_EQ(fields["bill_created_at"], Value("1"));
  EXPECT_EQ(fields["order_id"], Value("14"));
  EXPECT_EQ(fields["walker_arrived_at"], Value("39"));
}

TEST_F(DbFileTest, SearchKeyValueReadsTheFieldOfRowOne) {
  // Builds a table with every allField column and gives each value its field's name, so reading
  // the wrong column would show.
  std::vector<std::string> definitions;
  std::vector<std::string> columns;
  std::vector<Value> values;
  for (const std::string& field : DbFile::sharedInstance().allField().keys()) {
    definitions.push_back(field + " text");
    columns.push_back(field);
    values.emplace_back(field + " of row");
  }
  ASSERT_TRUE(DbFile::createList(kTable, definitions));
  EXPECT_FALSE(DbFile::searchKeyValue(kTable, "order_id").has_value()) << "no row 1 yet";

  ASSERT_TRUE(DbFile::insertList(kTable, columns, values));
  // searchKeyValue reads the named field of row 1.
  EXPECT_EQ(DbFile::searchKeyValue(kTable, "order_id"), "order_id of row");
  EXPECT_EQ(DbFile::searchKeyValue(kTable, "walker_arrived_at"), "walker_arrived_at of row");
}

// ---- One transaction

TEST_F(DbFileTest, CallsInOneTransactionShowToOthersTogetherAtItsEnd) {
  createOrders();
  // A separate connection sees only committed data, so it shows when the transaction's work
  // becomes visible.
  auto other = openOwnConnection();
  // Counts rows as the other connection sees them, or gives -1 if the query cannot be prepared or
  // yields no row.
  const auto countSeenByOther = [&other] {
    std::optional<SqliteStatement> count = other->prepare("SELECT count(*) FROM orderTable");
    return count && count->step() == SqliteStatement::Step::Row ? count->value(0).integerValue()
                                                                : -1;
  };
  std::vector<std::int64_t> seen;

  EXPECT_EQ(DbFile::inOneTransaction([&] {
              insertOrder(1, "a", 4);
              seen.push_back(countSeenByOther());
              // A nested call joins the outer transaction: it reports Committed, yet nothing shows
              // outside until the outer one ends.
              EXPECT_EQ(DbFile::inOneTransaction([] {
                          insertOrder(2, "b", 4);
                          return true;
                        }),
                        DbFile::Transaction::Committed)
                  << "part of the outer";
              seen.push_back(countSeenByOther());
              EXPECT_FALSE(DbFile::insertList(kTable, {"nope"}, {1})) << "fails alone";
              EXPECT_EQ(DbFile::searchListCount(kTable), 2) << "the calls inside see their own";
              return true;
            }),
            DbFile::Transaction::Committed);

  // Both inserts stay hidden from the other connection while the outer body runs, and they appear
  // together once it ends.
  EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 0}));
  EXPECT_EQ(countSeenByOther(), 2);
}

TEST_F(DbFileTest, ABodyThatSaysNoRollsBackItsTransactionAndTheOneAroundIt) {
  createOrders();
  EXPECT_EQ(DbFile::inOneTransaction([] {
              insertOrder(1, "a", 4);
              return false;
            }),
            DbFile::Transaction::RolledBack);
  // The inner body says no, so the inner result is not Committed and the outer body returns false
  // as well, which rolls back row 2 with it.
  EXPECT_EQ(DbFile::inOneTransaction([] {
              insertOrder(2, "b", 4);
              return DbFile::inOneTransaction([] { return false; }) ==
                     DbFile::Transaction::Committed;
            }),
            DbFile::Transaction::RolledBack);
  // Neither transaction left a row.
  EXPECT_EQ(DbFile::searchListCount(kTable), 0);
}

// Another connection keeps the write lock past the (shortened) busy time-out: the transaction
// cannot begin, so its body does not run and nothing is stored, which insertLists() tells.
TEST_F(DbFileTest, ATransactionThatCannotBeginRunsNothingAndStoresNothing) {
  createOrders();
  // 50 ms keeps each failing wait short.
  SqliteConnection::setBusyTimeout(std::chrono::milliseconds(50));
  auto other = openOwnConnection();
  // BEGIN IMMEDIATE takes the write lock and holds it until the COMMIT below.
  ASSERT_TRUE(other->execute("BEGIN IMMEDIATE"));

  bool ran = false;
  EXPECT_EQ(DbFile::inOneTransaction([&ran] { return ran = true; }), DbFile::Transaction::NotBegun);
  // The batch runs in a transaction that also cannot begin, so it reports 0 stored.
  const std::size_t stored = DbFile::insertLists(kTable, {"order_id"}, {{1}, {2}});
  ASSERT_TRUE(other->execute("COMMIT"));

  EXPECT_FALSE(ran);
  EXPECT_EQ(stored, 0U);
  // The count read after the lock is released agrees with what insertLists reported.
  EXPECT_EQ(static_cast<std::size_t>(DbFile::searchListCount(kTable)), stored);
}

// Random bytes where the database should be: SQLite says it is not a database. The file is moved
// aside and a new database made, for the cache's connection and for DbFile alike.
TEST_F(DbFileTest, AFileThatIsNotADatabaseIsMovedAsideAndANewOneMade) {
  std::filesystem::create_directories(std::filesystem::path(LocalFile::path()).parent_path());
  // 4096 copies of a single byte value give a file that SQLite will not accept as a database.
  const std::string garbage(4096, '\x5a');
  std::ofstream(LocalFile::path(), std::ios::binary) << garbage;

  EXPECT_TRUE(VLSQLiteManager::createTableWithTableName("allCityTable", {"city text"}));
  EXPECT_TRUE(VLSQLiteManager::insertTableWithTableName("allCityTable", {{"city", "上海"}}));
  createOrders();
  insertOrder(1, "kept", 4);

  // The cache's table and DbFile's table both live in the new database.
  EXPECT_EQ(VLSQLiteManager::arrayWithTableName("allCityTable").size(), 1U);
  EXPECT_EQ(DbFile::searchListCount(kTable), 1);
  std::ifstream aside(LocalFile::path() + ".corrupt", std::ios::binary);
  // The file moved aside keeps the bytes written above, unchanged.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage);
}

// Another connection holds the write lock for a while: the statement waits instead of failing.
TEST_F(DbFileTest, WaitsOutABusyDatabase) {
  createOrders();
  auto other = openOwnConnection();
  // An exclusive lock blocks DbFile's writes until the other thread commits 300 ms later.
  ASSERT_TRUE(other->execute("BEGIN EXCLUSIVE"));
  std::thread holder([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other->execute("COMMIT");
  });

  // This blocks until the lock is released, and it passes only if the busy time-out outlasts the
  // 300 ms hold.
  const bool inserted = DbFile::insertList(kTable, {"order_id"}, {1});
  // Joined before the checks so the other connection has committed and the thread no longer uses
  // it.
  holder.join();

  EXPECT_TRUE(inserted);
  EXPECT_EQ(DbFile::searchListCount(kTable), 1);
}

}  // namespace
}  // namespace app::store::test
