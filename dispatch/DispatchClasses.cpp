#include "dispatch/DispatchClasses.h"

#include "dispatch/ListeningOrderVC.h"
#include "dispatch/ReceivedOrdersCell.h"
#include "dispatch/VLListeningPassengerCell.h"
#include "platform/ui/ClassRegistry.h"

using platform::ui::ClassRegistry;

void DispatchClasses::registerAll() {
  ClassRegistry::registerViewController("ListeningOrderVC",
                                        [] { return ListeningOrderVC::create(); });
  ClassRegistry::registerView("ReceivedOrdersCell", [] { return ReceivedOrdersCell::create(); });
  ClassRegistry::registerView("VLListeningPassengerCell",
                              [] { return VLListeningPassengerCell::create(); });
}
