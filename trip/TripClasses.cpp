/*
 * Registers with the layout loader a factory for each trip class, under the name that scenes and
 * nibs use. Controllers go under their kClassName, the two stops cells under literal names, and
 * the two nib views under their kNibName. The map view kind is registered first as well. Each
 * factory is a lambda that makes a new object only when the loader calls it.
 */
#include "trip/TripClasses.h"

#include "platform/map/MapViewKind.h"
#include "platform/ui/ClassRegistry.h"
#include "trip/OrderProgressVC.h"
#include "trip/RewardNoMoneyViewController.h"
#include "trip/RewardViewController.h"
#include "trip/VLAppraiseViewController.h"
#include "trip/VLOrderInProgressStopsCell_address.h"
#include "trip/VLOrderInProgressStopsCell_finalPrice.h"
#include "trip/VLOrderPriceListViewController.h"
#include "trip/VLOrderProgressButtomView.h"
#include "trip/VLOrderProgressViewController.h"
#include "trip/VLWalkerInformationView.h"

using platform::ui::ClassRegistry;

void TripClasses::registerAll() {
  platform::map::registerMapViewKind();
  ClassRegistry::registerViewController(OrderProgressVC::kClassName,
                                        [] { return OrderProgressVC::create(); });
  // These two cells are registered under literal strings rather than a class constant, so renaming
  // either cell class means renaming it here too.
  ClassRegistry::registerView("VLOrderInProgressStopsCell_address",
                              [] { return VLOrderInProgressStopsCell_address::create(); });
  ClassRegistry::registerView("VLOrderInProgressStopsCell_finalPrice",
                              [] { return VLOrderInProgressStopsCell_finalPrice::create(); });
  ClassRegistry::registerViewController(VLOrderProgressViewController::kClassName,
                                        [] { return VLOrderProgressViewController::create(); });
  ClassRegistry::registerViewController(VLOrderPriceListViewController::kClassName,
                                        [] { return VLOrderPriceListViewController::create(); });
  ClassRegistry::registerViewController(VLAppraiseViewController::kClassName,
                                        [] { return VLAppraiseViewController::create(); });
  ClassRegistry::registerViewController(RewardViewController::kClassName,
                                        [] { return RewardViewController::create(); });
  ClassRegistry::registerViewController(RewardNoMoneyViewController::kClassName,
                                        [] { return RewardNoMoneyViewController::create(); });
  // Nib views are registered under their nib's name, kNibName, rather than under a class name.
  ClassRegistry::registerView(VLOrderProgressButtomView::kNibName,
                              [] { return VLOrderProgressButtomView::create(); });
  ClassRegistry::registerView(VLWalkerInformationView::kNibName,
                              [] { return VLWalkerInformationView::create(); });
}
