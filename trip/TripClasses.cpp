#include "trip/TripClasses.h"

#include "platform/ui/ClassRegistry.h"
#include "trip/RewardNoMoneyViewController.h"
#include "trip/RewardViewController.h"
#include "trip/VLAppraiseViewController.h"
#include "trip/VLOrderPriceListViewController.h"
#include "trip/VLOrderProgressButtomView.h"
#include "trip/VLOrderProgressViewController.h"
#include "trip/VLWalkerInformationView.h"

using platform::ui::ClassRegistry;

void TripClasses::registerAll() {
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
  ClassRegistry::registerView(VLOrderProgressButtomView::kNibName,
                              [] { return VLOrderProgressButtomView::create(); });
  ClassRegistry::registerView(VLWalkerInformationView::kNibName,
                              [] { return VLWalkerInformationView::create(); });
}
