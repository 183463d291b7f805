// OrderStopsTable: what the freight in-progress screen's stops table shows for an order: a row
// for the start of the trip, one for each stop with its delivery mark, and one for the estimated
// total; and how high its rows and the table are. The screen, the table's data source and
// delegate, answers the table with it.
//
//   const OrderStopsTable rows(*order);
//   CRBoost::view::setHeight(table, rows.tableHeight());
//   auto cell = rows.cellForRow(*table, path);   // a prototype cell of the scene, filled
//
// A snapshot of the order when it was made, as OrderStops is. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/model/Order.h"
#include "platform/ui/TableView.h"
#include "trip/OrderStops.h"

class OrderStopsTable final {
 public:
  static constexpr double kStopRowHeight = 30;
  static constexpr double kTotalRowHeight = 40;

  explicit OrderStopsTable(const Order& order);

  // The start, each stop and the total; no row while the order has no stop.
  std::int64_t numberOfRows() const;
  double heightForRow(std::int64_t row) const;
  std::shared_ptr<platform::ui::TableViewCell> cellForRow(
      platform::ui::TableView& table, const platform::ui::IndexPath& path) const;
  // 32 points per stop and 64.
  double tableHeight() const;
  // "%.2f" of the order's estimated total, shown in the last row and in the detail popup.
  static std::string estimatedTotal(const Order& order);

 private:
  bool isTotalRow(std::int64_t row) const;
  std::shared_ptr<platform::ui::TableViewCell> stopCell(platform::ui::TableView& table,
                                                        const platform::ui::IndexPath& path) const;
  std::shared_ptr<platform::ui::TableViewCell> totalCell(platform::ui::TableView& table,
                                                         const platform::ui::IndexPath& path) const;

  OrderStops stops_;
  std::string estimated_total_;
};
