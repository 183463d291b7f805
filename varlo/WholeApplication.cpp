/*
 * Builds the application the executable runs, in an order that matters: the credential keys are
 * named to user defaults first, then the screen classes of the four folders are registered, then
 * the start-up hooks are pointed at the city cache, network monitor and update check, and only
 * then is the delegate made.
 */
#include "varlo/WholeApplication.h"

#include "account/AccountClasses.h"
#include "app/LoginUtil.h"
#include "app/StartupSeams.h"
#include "app/net/VLNetworkManager.h"
#include "app/store/VLCityManager.h"
#include "dispatch/DispatchClasses.h"
#include "platform/foundation/UserDefaults.h"
#include "trip/TripClasses.h"
#include "wallet/WalletClasses.h"

void WholeApplication::registerScreens() {
  DispatchClasses::registerAll();
  TripClasses::registerAll();
  AccountClasses::registerAll();
  WalletClasses::registerAll();
}

std::shared_ptr<VLAppDelegate> WholeApplication::create() {
  // Before anything reads the defaults, so that a stored login is found where it was written.
  platform::UserDefaults::setCredentialKeys(LoginUtil::credentialKeys());
  registerScreens();
  StartupSeams& seams = StartupSeams::shared();
  seams.loadAllCity = &VLCityManager::loadAllCity;
  seams.startMonitoringNetworkActivity = &VLNetworkManager::startMonitoringNetworkActivity;
  seams.checkAppUpdate = &VLNetworkManager::checkAppUpdate;
  // The hooks are all set before the delegate exists.
  return VLAppDelegate::create();
}
