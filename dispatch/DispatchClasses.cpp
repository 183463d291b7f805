/*
 * Registers the dispatch screens and cells by name, each paired with a factory lambda. After
 * registerAll, ClassRegistry can create a fresh instance from any of these names; each call to a
 * factory builds a new object.
 */
#include "dispatch/DispatchClasses.h"

#include "dispatch/ListenOrderVC_Cell_0.h"
#include "dispatch/ListenOrderVC_Cell_1.h"
#include "dispatch/ListeningOrderVC.h"
#include "dispatch/ReceivedOrdersCell.h"
#include "dispatch/VLListeningPassengerCell.h"
#include "platform/ui/ClassRegistry.h"

using platform::ui::ClassRegistry;

void DispatchClasses::registerAll() {
  // The registered name must match the one used for lookup, because the registry finds the factory
  // by this text.
  ClassRegistry::registerViewController("ListeningOrderVC",
                                        [] { return ListeningOrderVC::create(); });
  ClassRegistry::registerView("ReceivedOrdersCell", [] { return ReceivedOrdersCell::create(); });
  ClassRegistry::registerView("ListenOrderVC_Cell_0",
                              [] { return ListenOrderVC_Cell_0::create(); });
  ClassRegistry::registerView("ListenOrderVC_Cell_1",
                              [] { return ListenOrderVC_Cell_1::create(); });
  ClassRegistry::registerView("VLListeningPassengerCell",
                              [] { return VLListeningPassengerCell::create(); });
}
