#include "trip/TripClasses.h"

#include "platform/map/MapViewKind.h"
#include "platform/ui/ClassRegistry.h"
#include "trip/OrderProgressVC.h"
#include "trip/VLOrderInProgressStopsCell_address.h"
#include "trip/VLOrderInProgressStopsCell_finalPrice.h"

using platform::ui::ClassRegistry;

void TripClasses::registerAll() {
  platform::map::registerMapViewKind();
  ClassRegistry::registerViewController(OrderProgressVC::kClassName,
                                        [] { return OrderProgressVC::create(); });
  ClassRegistry::registerView("VLOrderInProgressStopsCell_address",
                              [] { return VLOrderInProgressStopsCell_address::create(); });
  ClassRegistry::registerView("VLOrderInProgressStopsCell_finalPrice",
                              [] { return VLOrderInProgressStopsCell_finalPrice::create(); });
}
