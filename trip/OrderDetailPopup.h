// OrderDetailPopup: how the freight in-progress screen's detail popup lays out an order's stops.
// The start of the trip is in the popup already; below it comes a "途径:" line for each later stop
// (its destination address for odd stops, its starting address for even ones), and the
// destination view moves below the last line. Without stops the lines take no room.
//
//   OrderDetailPopup::layOutStops(batchView_.lock(), destinationView_.lock(), OrderStops(*order));
//
// Main thread only.
#pragma once

#include <memory>

#include "platform/ui/View.h"
#include "trip/OrderStops.h"

namespace OrderDetailPopup {

// Replaces the lines in `batch` with the stops' and moves `destination` below them; nothing
// without either view.
void layOutStops(const std::shared_ptr<platform::ui::View>& batch,
                 const std::shared_ptr<platform::ui::View>& destination, const OrderStops& stops);

}  // namespace OrderDetailPopup
