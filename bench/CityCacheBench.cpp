// The city cache's rewrite of 3,000 cities ("allCityTable" dropped, created and filled in one
// transaction by VLSQLiteManager) against a plain SQLite insert of the same rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/store/VLCityManager.h"
#include "app/store/VLSQLiteManager.h"
#include "bench/BenchFolder.h"
#include "bench/PairedRun.h"
#include "bench/PlainTable.h"

using platform::Dictionary;
using platform::Value;

namespace {

constexpr std::size_t kCities = 3000;
constexpr double kRatioLimit = 3.0;
const std::vector<std::string> kColumns{"localID", "city", "city_pinyin", "city_pinyin_abbr",
                                        "province"};

struct City {
  std::int64_t id;
  std::string city;
  std::string pinyin;
  std::string abbreviation;
  std::string province;
};

std::vector<City> cities() {
  std::vector<City> made;
  for (std::size_t n = 0; n < kCities; ++n) {
    const std::string number = std::to_string(n);
    made.push_back({static_cast<std::int64_t>(n + 1), "城市" + number, "chengshi" + number,
                    "cs" + number, "省份" + std::to_string(n % 34)});
  }
  return made;
}

// The rows as the city cache hands them to the rewrite: every column keyed, the id a number.
std::vector<Dictionary> cacheRows(const std::vector<City>& cities) {
  std::vector<Dictionary> rows;
  for (const City& city : cities) {
    rows.push_back({{"localID", city.id},
                    {"city", city.city},
                    {"city_pinyin", city.pinyin},
                    {"city_pinyin_abbr", city.abbreviation},
                    {"province", city.province}});
  }
  return rows;
}

// The same rows as texts: the columns are text, so SQLite stores the id as its text either way.
PlainTable::Rows plainRows(const std::vector<City>& cities) {
  PlainTable::Rows rows;
  for (const City& city : cities) {
    rows.push_back(
        {std::to_string(city.id), city.city, city.pinyin, city.abbreviation, city.province});
  }
  return rows;
}

std::vector<std::string> definitions() {
  std::vector<std::string> made;
  for (const std::string& column : kColumns) made.push_back(column + " text");
  return made;
}

void BM_RewriteCityCache(benchmark::State& state) {
  BenchFolder folder;
  const std::vector<City> source = cities();
  const std::vector<Dictionary> rows = cacheRows(source);
  const PlainTable::Rows plain = plainRows(source);
  const std::vector<std::string> columns = definitions();
  PlainTable baseline(folder.documents() / "Plain.sqlite", "allCityTable", kColumns);
  {
    PairedRun run(state, kRatioLimit);
    for (auto _ : state) {
      run.baseline([&] {
        if (!baseline.rewrite(plain)) state.SkipWithError("the plain insert failed");
      });
      run.subject([&] {
        if (!VLSQLiteManager::rewriteTableWithTableName(VLCityManager::kCityTable, columns, rows)) {
          state.SkipWithError("the rewrite failed");
        }
      });
    }
  }
  if (VLSQLiteManager::arrayWithTableName(VLCityManager::kCityTable).size() != kCities) {
    state.SkipWithError("the rewrite lost rows");
  }
  VLSQLiteManager::reset();
}
BENCHMARK(BM_RewriteCityCache)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
