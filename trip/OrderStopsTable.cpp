/*
 * Builds the stops table from a snapshot of an order. Row 0 shows the first stop's starting
 * address, rows 1 to n show each stop's destination with a delivered mark, and row n+1 shows the
 * estimated total. The total's text is computed once, at construction.
 */
#include "trip/OrderStopsTable.h"

#include "app/model/Bill.h"
#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"
#include "platform/ui/Image.h"
#include "trip/VLOrderInProgressStopsCell_address.h"
#include "trip/VLOrderInProgressStopsCell_finalPrice.h"

using platform::ui::Image;
using platform::ui::IndexPath;
using platform::ui::TableView;
using platform::ui::TableViewCell;

namespace {

constexpr const char* kFirstStopIcon = "address_start";
constexpr const char* kLastStopIcon = "address_distance";
constexpr const char* kMiddleStopIcon = "address_way";
constexpr const char* kDeliveredIcon = "withdraw_status";
constexpr const char* kUndeliveredIcon = "task_1";

constexpr double kTableHeightPerStop = 32;
constexpr double kTableBaseHeight = 64;

}  // namespace

OrderStopsTable::OrderStopsTable(const Order& order)
    : stops_(order), estimated_total_(estimatedTotal(order)) {}

// A missing Bill shows as the money text for zero.
std::string OrderStopsTable::estimatedTotal(const Order& order) {
  const auto bill = order.estimate_bill.objectAs<Bill>();
  return DisplayText::money(bill ? bill->total.floatValue() : 0.0F);
}

std::int64_t OrderStopsTable::numberOfRows() const {
  // Example: 3 stops give 5 rows. No stops give none, so neither the start row nor the total row
  // shows.
  return stops_.empty() ? 0 : static_cast<std::int64_t>(stops_.size()) + 2;
}

bool OrderStopsTable::isTotalRow(std::int64_t row) const {
  // With 3 stops, the total row is row 4.
  return row == static_cast<std::int64_t>(stops_.size()) + 1;
}

double OrderStopsTable::heightForRow(std::int64_t row) const {
  return isTotalRow(row) ? kTotalRowHeight : kStopRowHeight;
}

double OrderStopsTable::tableHeight() const {
  // Adds 32 per stop to a base of 64: 3 stops give 160, and none give 64.
  return kTableHeightPerStop * static_cast<double>(stops_.size()) + kTableBaseHeight;
}

std::shared_ptr<TableViewCell> OrderStopsTable::cellForRow(TableView& table,
                                                           const IndexPath& path) const {
  return isTotalRow(path.row) ? totalCell(table, path) : stopCell(table, path);
}

std::shared_ptr<TableViewCell> OrderStopsTable::stopCell(TableView& table,
                                                         const IndexPath& path) const {
  auto cell = table.dequeueReusableCellWithIdentifier(
      VLOrderInProgressStopsCell_address::kReuseIdentifier, path);
  auto row = std::dynamic_pointer_cast<VLOrderInProgressStopsCell_address>(cell);
  // A cell of another type, or a negative row, is returned undecorated.
  if (!row || path.row < 0) return cell;
  const auto index = static_cast<std::size_t>(path.row);
  const auto icon = row->iconImage.lock();
  // Row 0 is the route's start, read from the first stop's starting address.
  if (index == 0) {
    const auto first = stops_.at(0);
    Outlet::setText(row->addressLabel,
                    first ? DisplayText::of(first->starting_address) : std::string());
    if (icon) icon->setImage(Image::named(kFirstStopIcon));
    return cell;
  }
  const auto stop = stops_.at(index - 1);
  if (!stop) return cell;
  Outlet::setText(row->addressLabel, DisplayText::of(stop->destination_address));
  // Row n is the last stop; rows 1 to n-1 get the middle icon.
  if (icon) icon->setImage(Image::named(index == stops_.size() ? kLastStopIcon : kMiddleStopIcon));
  if (auto mark = row->hasCompleteIcon.lock()) {
    mark->setImage(
        Image::named(OrderStops::isDelivered(*stop) ? kDeliveredIcon : kUndeliveredIcon));
  }
  return cell;
}

std::shared_ptr<TableViewCell> OrderStopsTable::totalCell(TableView& table,
                                                          const IndexPath& path) const {
  auto cell = table.dequeueReusableCellWithIdentifier(
      VLOrderInProgressStopsCell_finalPrice::kReuseIdentifier, path);
  if (auto row = std::dynamic_pointer_cast<VLOrderInProgressStopsCell_finalPrice>(cell)) {
    Outlet::setText(row->totalPriceLabel, estimated_total_);
  }
  return cell;
}
