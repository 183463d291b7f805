#include "account/AccountClasses.h"

#include "account/CarTypeCell.h"
#include "account/CarTypeViewController.h"
#include "platform/ui/ClassRegistry.h"

using platform::ui::ClassRegistry;

void AccountClasses::registerAll() {
  ClassRegistry::registerViewController(CarTypeViewController::kClassName,
                                        [] { return CarTypeViewController::create(); });
  ClassRegistry::registerView("CarTypeCell", [] { return CarTypeCell::create(); });
}
