// The varlo executable: the application on the device stand-in.
#include "app/StartupSeams.h"
#include "app/VLAppDelegate.h"
#include "app/net/VLNetworkManager.h"
#include "app/store/VLCityManager.h"
#include "platform/device/RunDevice.h"

int main(int argc, char** argv) {
  StartupSeams::shared().loadAllCity = &VLCityManager::loadAllCity;
  StartupSeams::shared().startMonitoringNetworkActivity =
      &VLNetworkManager::startMonitoringNetworkActivity;
  StartupSeams::shared().checkAppUpdate = &VLNetworkManager::checkAppUpdate;
  return platform::device::runDevice(VLAppDelegate::create(), argc, argv);
}
