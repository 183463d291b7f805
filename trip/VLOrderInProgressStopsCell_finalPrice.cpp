/*
 * Creates the stops table's closing price row with the default cell style and its reuse
 * identifier, and binds its one label by name.
 */
#include "trip/VLOrderInProgressStopsCell_finalPrice.h"

std::shared_ptr<VLOrderInProgressStopsCell_finalPrice>
VLOrderInProgressStopsCell_finalPrice::create() {
  return std::shared_ptr<VLOrderInProgressStopsCell_finalPrice>(
      new VLOrderInProgressStopsCell_finalPrice());
}

VLOrderInProgressStopsCell_finalPrice::VLOrderInProgressStopsCell_finalPrice()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kReuseIdentifier) {}

void VLOrderInProgressStopsCell_finalPrice::declareConnections(
    platform::ui::Connections& connections) {
  // The scene's outlet name must match this string.
  connections.outlet("totalPriceLabel", totalPriceLabel);
}
