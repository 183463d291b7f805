// The login's store step: "orderTable" dropped, created and filled with 500 orders in one
// transaction, then the resume query that finds the order to go back to, against a plain SQLite
// insert of the same rows in one transaction.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/store/OrderTable.h"
#include "bench/BenchFolder.h"
#include "bench/PairedRun.h"
#include "bench/PlainTable.h"
#include "bench/SampleOrders.h"

namespace {

constexpr std::size_t kOrders = 500;
constexpr double kRatioLimit = 2.0;

using Orders = std::vector<std::shared_ptr<Order>>;

// The rows the order table stores: each value's text.
PlainTable::Rows plainRows(const Orders& orders) {
  PlainTable::Rows rows;
  for (const auto& order : orders) {
    std::vector<std::string>& row = rows.emplace_back();
    for (const platform::Value& value : OrderTable::valuesOf(*order)) {
      row.push_back(value.description());
    }
  }
  return rows;
}

std::vector<std::string> columnNames() {
  const auto names = OrderTable::columns();
  return {names.begin(), names.end()};
}

// As the login stores the orders of its reply and looks for one to resume.
std::optional<OrderTable::Resume> storeAndResume(const Orders& orders) {
  if (!OrderTable::store(orders)) return std::nullopt;
  return OrderTable::resumeRows();
}

void BM_StoreLoginOrders(benchmark::State& state) {
  BenchFolder folder;
  const Orders orders = SampleOrders::mappedOrders(kOrders);
  for (const auto& order : orders) order->setOrder_id(order->id);  // as the store sets it
  const PlainTable::Rows plain = plainRows(orders);
  PlainTable baseline(folder.documents() / "Plain.sqlite", std::string(OrderTable::kTableName),
                      columnNames());
  {
    PairedRun run(state, kRatioLimit);
    for (auto _ : state) {
      run.baseline([&] {
        if (!baseline.rewrite(plain)) state.SkipWithError("the plain insert failed");
      });
      run.subject([&] {
        if (!storeAndResume(orders)) state.SkipWithError("no order to resume");
      });
    }
  }
  const std::optional<DbFile::Rows> stored = DbFile::getAllList(OrderTable::kTableName);
  if (!stored || stored->size() != kOrders) state.SkipWithError("the store lost orders");
}
BENCHMARK(BM_StoreLoginOrders)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
