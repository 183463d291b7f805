#include "account/AccountClasses.h"

#include "account/CarTypeCell.h"
#include "account/CarTypeViewController.h"
#include "account/VLProfileViewController.h"
#include "platform/ui/ClassRegistry.h"

using platform::ui::ClassRegistry;

void AccountClasses::registerAll() {
  ClassRegistry::registerViewController(CarTypeViewController::kClassName,
                                        [] { return CarTypeViewController::create(); });
  ClassRegistry::registerView("CarTypeCell", [] { return CarTypeCell::create(); });
  // The listening screen and its side menu open the profile by its class name.
  ClassRegistry::registerViewController(VLProfileViewController::kClassName,
                                        [] { return VLProfileViewController::create(); });
}
