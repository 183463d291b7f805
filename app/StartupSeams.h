// StartupSeams: the calls that start-up makes into parts of the application that stand on their
// own: the location report, the automatic-login screen, the city cache, location authorisation,
// the network monitor and the update check. Each is a replaceable hook, so those parts plug in
// their real classes and tests watch the calls and their order.
//
//   StartupSeams& seams = StartupSeams::shared();
//   seams.loadAllCity = [] { VLCityManager::loadAllCity(); };
//   seams.checkAppUpdate = [&log](const std::string& storeId) { log.push_back(storeId); };
//
// Until replaced, the hooks do nothing, except that the location report is the shared
// BackGroundRuningUtil, location authorisation goes to the location manager in use and the
// automatic-login screen is a BaseViewController. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/BaseViewController.h"
#include "app/location/BackGroundRuningUtil.h"
#include "app/location/VLBaseLocationManager.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

class StartupSeams {
 public:
  // The location-report singleton, made with its repeating report already started.
  std::function<std::shared_ptr<BackGroundRuningUtil>()> createBackGroundRuningUtil =
      &BackGroundRuningUtil::sharedManager;
  // Pauses the report made above.
  std::function<void(BackGroundRuningUtil& reporter)> stopReporting =
      [](BackGroundRuningUtil& reporter) { reporter.stopReporting(); };
  // The first screen with a stored login: it logs in again with the stored credentials.
  std::function<std::shared_ptr<platform::ui::ViewController>()> makeBaseViewController = [] {
    return BaseViewController::create();
  };
  // The city cache.
  std::function<void()> loadAllCity = [] {};
  // Asks to locate at all times when location is not usable, and starts location updates.
  std::function<void()> requestLocationAuthorization =
      &VLBaseLocationManager::requestLocationAuthorization;
  std::function<void()> startMonitoringNetworkActivity = [] {};
  // Asks the app store whether a newer version exists.
  std::function<void(const std::string& storeId)> checkAppUpdate = [](const std::string&) {};

  static StartupSeams& shared();
  // Puts every hook back to its default (between tests).
  static void reset();
};
