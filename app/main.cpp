// The varlo executable: the application on the device stand-in.
#include <utility>

#include "account/AccountClasses.h"
#include "app/StartupSeams.h"
#include "app/VLAppDelegate.h"
#include "app/net/VLNetworkManager.h"
#include "app/store/VLCityManager.h"
#include "dispatch/DispatchClasses.h"
#include "platform/device/RunDevice.h"
#include "trip/TripClasses.h"
#include "wallet/WalletClasses.h"

int main(int argc, char** argv) {
  auto delegate = VLAppDelegate::create();
  // After the delegate's own registrations, so the screens built replace their stand-ins.
  DispatchClasses::registerAll();
  TripClasses::registerAll();
  AccountClasses::registerAll();
  WalletClasses::registerAll();
  StartupSeams::shared().loadAllCity = &VLCityManager::loadAllCity;
  StartupSeams::shared().startMonitoringNetworkActivity =
      &VLNetworkManager::startMonitoringNetworkActivity;
  StartupSeams::shared().checkAppUpdate = &VLNetworkManager::checkAppUpdate;
  return platform::device::runDevice(std::move(delegate), argc, argv);
}
