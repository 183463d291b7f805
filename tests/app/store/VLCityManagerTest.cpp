// VLCityManager: the first start fetches and stores, later starts read the table, failed or empty
// fetches are asked again, lookups by id across text and number, the exact table schemas, and
// background city inserts while the main thread writes orders.

#include "app/store/VLCityManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/store/DbFile.h"
#include "app/store/VLSQLiteManager.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/store/StoreFixture.h"
#include "tests/support/Replies.h"

namespace app::store::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Requests are matched by URL suffix in requestsTo, and indexOf finds the request to answer by the
// same path.
constexpr std::string_view kCityPath = "walker/locale-list";
constexpr std::string_view kWalkerTypePath = "walker/walker-types";

// Lookups are instance methods on the shared manager, while loads and the lists are reached
// through static calls.
VLCityManager& manager() {
  return VLCityManager::sharedManager();
}

// Puts the list under "locales", the member that the MemberNotAList case replaces with text to
// make the fetch yield no list.
Value cityReply(List cities) {
  return support::success(Dictionary{{"locales", std::move(cities)}});
}

// Only id, city and province vary between entries; the two pinyin fields are the same in every
// entry.
Dictionary locale(Value id, Value city, Value province) {
  return {{"id", std::move(id)},
          {"city", std::move(city)},
          {"province", std::move(province)},
          {"city_pinyin", "pinyin"},
          {"city_pinyin_abbr", "py"}};
}

// Shanghai (id 12), a city without a name of its own in Beijing (id 3), and one whose texts
// hold a quote and a comma (id 7).
const List kCities = {locale(12, "上海", "上海市"), locale(3, "", "北京"),
                      locale(7, "O'Brien, 杭州", "浙江")};

// Keeps each id as the Value it holds, so tests can tell number ids (from a fresh reply) from text
// ids (read back from the table).
std::vector<Value> ids(const VLCityManager::Cities& cities) {
  std::vector<Value> result;
  for (const auto& city : cities) result.push_back(city->id);
  return result;
}

// Reads every row through VLSQLiteManager and renders the named cell with description(), so number
// and text cells are both compared as strings.
std::vector<std::string> column(std::string_view table, std::string_view name) {
  std::vector<std::string> values;
  for (const Dictionary& row : VLSQLiteManager::arrayWithTableName(table)) {
    values.push_back(row[name].description());
  }
  return values;
}

class VLCityManagerTest : public StoreFixture {
 protected:
  // The car type request sends both values (test at 287), while the city request sends neither
  // even when they are set (test at 156).
  void storeSession() {
    platform::UserDefaults::standard().setObject(12, "walker_id");
    platform::UserDefaults::standard().setObject("t0k", "kAccessTokenKey");
  }

  // The process ends and starts again: the lists and the cache connection are gone, the file
  // stays.
  void restart() {
    // Draining the loop first lets any rewrite queued before the restart finish before the lists
    // and the cache connection are cleared.
    loop_.runUntilIdle();
    VLCityManager::reset();
    VLSQLiteManager::reset();
  }

  // Each match adds a bool, counted as 0 or 1.
  std::size_t requestsTo(std::string_view path) const {
    std::size_t count = 0;
    for (const auto& request : transport_->requests()) count += request.url.ends_with(path);
    return count;
  }

  // Answers the first request for the city path, then drains the loop so the reply handler and the
  // rewrite it queues both finish.
  void answerCities(Value reply) {
    transport_->reply(transport_->indexOf(kCityPath), std::move(reply));
    loop_.runUntilIdle();
  }

  // Leaves the state of a first start that stored kCities, with the list built from the reply.
  void startWithCities() {
    VLCityManager::loadAllCity();
    answerCities(cityReply(kCities));
  }
};

TEST_F(VLCityManagerTest, FirstStartFetchesTheCitiesAndFillsTheTableInReplyOrder) {
  storeSession();
  VLCityManager::loadAllCity();

  // Exactly one city request goes out, and the list stays empty until it is answered.
  ASSERT_EQ(requestsTo(kCityPath), 1U);
  EXPECT_EQ(transport_->requests()[0].form.keys(), std::vector<std::string>{"version"})
      << "no driver id or token";
  EXPECT_THAT(VLCityManager::allCity(), IsEmpty());

  answerCities(cityReply(kCities));

  // The ids are still numbers here, so the list comes from the reply, not from the table.
  EXPECT_THAT(ids(VLCityManager::allCity()), ElementsAre(Value(12), Value(3), Value(7)));
  // ID is the row key and counts 1, 2, 3 in reply order; localID holds each server id as text.
  EXPECT_THAT(column(VLCityManager::kCityTable, "ID"), ElementsAre("1", "2", "3"));
  EXPECT_THAT(column(VLCityManager::kCityTable, "localID"), ElementsAre("12", "3", "7"));
  // The entry with an empty city is stored with its province, "北京", in the city column.
  EXPECT_THAT(column(VLCityManager::kCityTable, "city"),
              ElementsAre("上海", "北京", "O'Brien, 杭州"));
  EXPECT_THAT(column(VLCityManager::kCityTable, "province"), ElementsAre("上海市", "北京", "浙江"));
  EXPECT_THAT(column(VLCityManager::kCityTable, "city_pinyin_abbr"), ElementsAre("py", "py", "py"));
}

// After a restart the list is read back from the table: the request count stays at 1 and the ids
// are now text.
TEST_F(VLCityManagerTest, LaterStartReadsTheTableWithoutAskingTheServer) {
  startWithCities();
  restart();

  VLCityManager::loadAllCity();

  EXPECT_EQ(requestsTo(kCityPath), 1U);
  EXPECT_THAT(ids(VLCityManager::allCity()), ElementsAre(Value("12"), Value("3"), Value("7")))
      << "ids come back as text";
  // Index 2 is id 7, whose quote and comma survive the round trip through the table.
  EXPECT_EQ(VLCityManager::allCity()[2]->city(), Value("O'Brien, 杭州"));
}

// An empty list still makes the six-column city table, but an empty table leads the next start to
// fetch again, giving 2 requests.
TEST_F(VLCityManagerTest, EmptyServerListLeavesAnEmptyTableAndTheNextStartAsksAgain) {
  VLCityManager::loadAllCity();
  answerCities(cityReply({}));

  EXPECT_THAT(VLCityManager::allCity(), IsEmpty());
  EXPECT_EQ(schemaOf(VLCityManager::kCityTable).size(), 6U) << "the table was made";
  EXPECT_THAT(VLSQLiteManager::arrayWithTableName(VLCityManager::kCityTable), IsEmpty());

  restart();
  VLCityManager::loadAllCity();
  EXPECT_EQ(requestsTo(kCityPath), 2U);
}

// ---- Fetches that yield no list

struct FailedFetchCase {
  // Used by CaseName to name each instantiated case.
  std::string name;
  // Given the fake server and the index of the city request, and answers that request in its own
  // way.
  std::function<void(platform::FakeTransport&, std::size_t request)> answer;
};

class FailedFetchTest : public VLCityManagerTest,
                        public ::testing::WithParamInterface<FailedFetchCase> {};

// Unlike an empty list, a failed fetch makes no table at all, and the next start asks the server
// again.
TEST_P(FailedFetchTest, LeavesListAndTableAsTheyWereAndTheNextStartAsksAgain) {
  VLCityManager::loadAllCity();
  GetParam().answer(*transport_, transport_->indexOf(kCityPath));
  loop_.runUntilIdle();

  EXPECT_THAT(VLCityManager::allCity(), IsEmpty());
  EXPECT_THAT(schemaOf(VLCityManager::kCityTable), IsEmpty()) << "no table was made";

  restart();
  VLCityManager::loadAllCity();
  EXPECT_EQ(requestsTo(kCityPath), 2U);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FailedFetchTest,
    ::testing::Values(
        FailedFetchCase{"ErrorReply",
                        [](platform::FakeTransport& server, std::size_t request) {
                          // A reply the server marks as failed, with success 0 and an error code.
                          server.reply(request, Dictionary{{"success", 0}, {"error_code", 4003}});
                        }},
        FailedFetchCase{"TransportFailure",
                        [](platform::FakeTransport& server, std::size_t request) {
                          // The transport itself fails, so no reply body arrives.
                          server.fail(request, platform::TransportError{});
                        }},
        FailedFetchCase{"MemberNotAList",
                        [](platform::FakeTransport& server, std::size_t request) {
                          // A reply marked as successful whose locales member is text, not a list.
                          server.reply(request,
                                       Dictionary{{"success", 1},
                                                  {"data", Dictionary{{"locales", "none"}}}});
                        }},
        FailedFetchCase{"NotJson",
                        [](platform::FakeTransport& server, std::size_t request) {
                          // A body that cannot be read as JSON.
                          server.replyText(request, "<html>");
                        }}),
    CaseName());

// ---- Lookups

TEST_F(VLCityManagerTest, LookupsBeforeAnyLoadFindNothing) {
  // With nothing loaded, each lookup returns nullptr rather than failing.
  EXPECT_EQ(manager().cityWithCityID(12), nullptr);
  EXPECT_EQ(manager().cityWithName("上海"), nullptr);
  EXPECT_EQ(manager().walkerTypeWithID(1), nullptr);
  EXPECT_EQ(manager().walkerTypeWithName("小面包"), nullptr);
}

// Ids are compared as integer values: text "12" finds number 12 and 7.0 finds 7, while 4 matches
// no entry.
TEST_F(VLCityManagerTest, CityByIdComparesIntegerValuesAcrossTextAndNumber) {
  startWithCities();
  ASSERT_NE(manager().cityWithCityID(Value("12")), nullptr);
  EXPECT_EQ(manager().cityWithCityID(Value("12"))->id, Value(12)) << "text finds the number";
  EXPECT_EQ(manager().cityWithCityID(Value(7.0))->id, Value(7));
  EXPECT_EQ(manager().cityWithCityID(Value(4)), nullptr);

  // After the restart the stored ids are text "12", and both number 12 and text "12.0" find that
  // entry.
  restart();
  VLCityManager::loadAllCity();
  ASSERT_NE(manager().cityWithCityID(Value(12)), nullptr);
  EXPECT_EQ(manager().cityWithCityID(Value(12))->id, Value("12")) << "number finds the text";
  EXPECT_EQ(manager().cityWithCityID(Value("12.0"))->id, Value("12"));
}

// Names must match exactly and case-sensitively; only the entry with an empty city is found by its
// province, so "上海市" finds nothing.
TEST_F(VLCityManagerTest, CityByNameIsExactAndFallsBackOnTheProvince) {
  startWithCities();
  EXPECT_EQ(manager().cityWithName("上海")->id, Value(12));
  EXPECT_EQ(manager().cityWithName("北京")->id, Value(3)) << "a city without a name of its own";
  EXPECT_EQ(manager().cityWithName("上海市"), nullptr) << "Shanghai has a city name";
  EXPECT_EQ(manager().cityWithName("o'brien, 杭州"), nullptr) << "case-sensitive";
  EXPECT_EQ(manager().cityWithName("O'Brien, 杭州")->id, Value(7));
}

// ---- Car types

Dictionary walkerType(Value id, Value name) {
  // The entry carries no icon, so the icon column reads back empty for every stored type (test at
  // 306).
  return {{"id", std::move(id)},       {"name", std::move(name)}, {"base_miles", 5},
          {"base_price", "30"},        {"size", "1.8米"},         {"weight", "1吨"},
          {"created_at", "2015-01-01"}};
}

// The car type request carries the session, with walker_id sent as text "12" although it was
// stored as number 12.
TEST_F(VLCityManagerTest, CarTypesAreFetchedWithTheSessionAndStoredWithTheirIdInTypeId) {
  storeSession();
  VLCityManager::loadAllWalkerType();

  ASSERT_EQ(requestsTo(kWalkerTypePath), 1U);
  const auto& form = transport_->requests()[0].form;
  EXPECT_EQ(form["walker_id"], Value("12"));
  EXPECT_EQ(form["token"], Value("t0k"));

  // Index 0 is answered because the car type request is the only request sent in this test.
  transport_->reply(
      0, Dictionary{{"success", 1},
                    {"data", Dictionary{{"walker_types",
                                         List{walkerType(3, "小面包"), walkerType(7, "专车")}}}}});
  loop_.runUntilIdle();

  EXPECT_EQ(manager().walkerTypeWithName("专车")->id, Value(7));
  EXPECT_EQ(manager().walkerTypeWithID(Value("3"))->name, Value("小面包"));
  // The server id is stored in typeId, because ID is the integer row key of the table.
  EXPECT_THAT(column(VLCityManager::kWalkerTypeTable, "typeId"), ElementsAre("3", "7"));
  EXPECT_THAT(column(VLCityManager::kWalkerTypeTable, "size"), ElementsAre("1.8米", "1.8米"));
  EXPECT_THAT(column(VLCityManager::kWalkerTypeTable, "icon"), ElementsAre("", ""));

  // After the restart the types come from the table, no new request is sent, and the id is read
  // back as text "7".
  restart();
  VLCityManager::loadAllWalkerType();
  EXPECT_EQ(requestsTo(kWalkerTypePath), 1U);
  ASSERT_NE(manager().walkerTypeWithID(Value(7)), nullptr);
  EXPECT_EQ(manager().walkerTypeWithID(Value(7))->name, Value("专车"));
  EXPECT_EQ(manager().walkerTypeWithID(Value(7))->id, Value("7"));
}

// Without a stored session no car type request is sent, and the list stays empty.
TEST_F(VLCityManagerTest, CarTypesWithoutASessionAreNotAskedFor) {
  VLCityManager::loadAllWalkerType();
  loop_.runUntilIdle();
  EXPECT_EQ(requestsTo(kWalkerTypePath), 0U);
  EXPECT_THAT(VLCityManager::allWalkerType(), IsEmpty());
}

struct SchemaCase {
  std::string name;
  std::string_view table;
  std::vector<std::string> columns;
};

class SchemaTest : public VLCityManagerTest, public ::testing::WithParamInterface<SchemaCase> {};

// Both fetches get empty lists, so both tables are created but empty; schemaOf then checks names,
// types and order, row key first.
TEST_P(SchemaTest, TableHasExactlyItsColumns) {
  storeSession();
  VLCityManager::loadAllCity();
  VLCityManager::loadAllWalkerType();
  transport_->reply(transport_->indexOf(kCityPath), cityReply({}));
  transport_->reply(transport_->indexOf(kWalkerTypePath),
                    Dictionary{{"success", 1}, {"data", Dictionary{{"walker_types", List{}}}}});
  loop_.runUntilIdle();

  EXPECT_THAT(schemaOf(GetParam().table), ElementsAreArray(GetParam().columns));
}

// The car type columns are listed in the exact order the table must have them, with typeId between
// icon and is_default.
INSTANTIATE_TEST_SUITE_P(
    Tables, SchemaTest,
    ::testing::Values(SchemaCase{"Cities",
                                 VLCityManager::kCityTable,
                                 {"ID INTEGER", "localID TEXT", "city TEXT", "city_pinyin TEXT",
                                  "city_pinyin_abbr TEXT", "province TEXT"}},
                      SchemaCase{"CarTypes",
                                 VLCityManager::kWalkerTypeTable,
                                 {"ID INTEGER", "base_miles TEXT", "base_price TEXT",
                                  "created_at TEXT", "free_loading_minute TEXT", "icon TEXT",
                                  "typeId TEXT", "is_default TEXT", "loading_time_unit TEXT",
                                  "locale_id TEXT", "name TEXT", "price_per_kilometer TEXT",
                                  "price_per_loading_time_unit TEXT", "price_per_minute TEXT",
                                  "priority TEXT", "updated_at TEXT", "size TEXT", "weight TEXT"}}),
    CaseName());

// ---- Background inserts beside main-thread writes

TEST_F(VLCityManagerTest, BackgroundCityInsertsLoseNothingWhileTheMainThreadWritesOrders) {
  // Each city name holds a quote, and 3000 rows give the background rewrite time to overlap the
  // order writes.
  constexpr int kCityCount = 3000;
  constexpr int kOrderCount = 200;
  List cities;
  for (int i = 0; i < kCityCount; ++i)
    cities.push_back(locale(i, "城市'" + std::to_string(i), "省"));
  // orderTable is created through DbFile, apart from the city table that the rewrite replaces.
  ASSERT_TRUE(DbFile::createList("orderTable", {"order_id TEXT", "remark text"}));

  VLCityManager::loadAllCity();
  transport_->reply(transport_->indexOf(kCityPath), cityReply(std::move(cities)));
  // Only the reply runs here; the rewrite it queues goes on in the background.
  ASSERT_TRUE(loop_.runUntil([] { return !VLCityManager::allCity().empty(); }, 10.0));

  // Each insertList result counts as 0 or 1, so all 200 order writes must succeed while the city
  // rewrite may still be running.
  int stored = 0;
  for (int i = 0; i < kOrderCount; ++i) {
    stored += DbFile::insertList("orderTable", {"order_id", "remark"}, {i, "单, 'x'"});
  }
  // Drains the loop so the background rewrite has finished before the tables are checked.
  loop_.runUntilIdle();

  EXPECT_EQ(stored, kOrderCount);
  EXPECT_EQ(DbFile::searchListCount("orderTable"), kOrderCount);
  const std::vector<std::string> localIds = column(VLCityManager::kCityTable, "localID");
  ASSERT_EQ(localIds.size(), static_cast<std::size_t>(kCityCount));
  // Every city is stored in reply order, so row i holds localID i.
  for (int i = 0; i < kCityCount; ++i)
    EXPECT_EQ(localIds[static_cast<std::size_t>(i)], std::to_string(i));
}

}  // namespace
}  // namespace app::store::test
