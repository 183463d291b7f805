/*
 * Creates the stops-table address row with the default cell style and its reuse identifier, binds
 * its three views by name, and on reuse clears the completion mark left by an earlier stop.
 */
#include "trip/VLOrderInProgressStopsCell_address.h"

std::shared_ptr<VLOrderInProgressStopsCell_address> VLOrderInProgressStopsCell_address::create() {
  return std::shared_ptr<VLOrderInProgressStopsCell_address>(
      new VLOrderInProgressStopsCell_address());
}

VLOrderInProgressStopsCell_address::VLOrderInProgressStopsCell_address()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kReuseIdentifier) {}

void VLOrderInProgressStopsCell_address::declareConnections(
    platform::ui::Connections& connections) {
  connections.outlet("iconImage", iconImage);
  connections.outlet("addressLabel", addressLabel);
  connections.outlet("hasCompleteIcon", hasCompleteIcon);
}

void VLOrderInProgressStopsCell_address::prepareForReuse() {
  // The base reset runs first; a cell whose mark view is gone skips the clear.
  TableViewCell::prepareForReuse();
  if (auto mark = hasCompleteIcon.lock()) mark->setImage(nullptr);
}
