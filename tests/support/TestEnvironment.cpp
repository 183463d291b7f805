#include "tests/support/TestEnvironment.h"

#include <cstdio>
#include <cstdlib>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Directories.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/location/LocationSource.h"
#include "platform/net/OfflineSwitch.h"
#include "platform/net/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/services/BackendService.h"
#include "platform/services/ImageLoader.h"
#include "platform/speech/AudioSession.h"
#include "platform/speech/SpeechCaption.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Screen.h"

#if VARLO_TEST_APPLICATION
#include "app/StartupSeams.h"
#include "app/location/BackGroundRuningUtil.h"
#include "app/location/TXSoundPlayer.h"
#include "app/location/VLAMapLocationManager.h"
#include "app/location/VLBaseLocationManager.h"
#include "app/location/VLSystemLocationManager.h"
#include "app/model/CurrentLocationSource.h"
#include "app/net/AFNHelper.h"
#include "app/net/VLNetworkManager.h"
#include "app/net/VLQNCloudManager.h"
#include "app/store/SqliteConnection.h"
#include "app/store/VLCityManager.h"
#include "app/store/VLSQLiteManager.h"
#endif

namespace support {

namespace {

TestEnvironment*& running() {
  static TestEnvironment* environment = nullptr;
  return environment;
}

// What the process started with: $VARLO_NETWORK may have turned it on.
bool offlineAtStart() {
  static const bool on = platform::OfflineSwitch::isOn();
  return on;
}

}  // namespace

TestEnvironment& TestEnvironment::current() {
  if (running() == nullptr) {
    std::fputs("TestEnvironment::current() outside a test: link tests/support's main\n", stderr);
    std::abort();
  }
  return *running();
}

// The data folder comes first, so that whatever restoring makes on first use reads the test's
// empty user defaults, never the real ones.
TestEnvironment::TestEnvironment() {
  offlineAtStart();  // read before any test turns the switch
  platform::Directories::setRoot(folder());
  platform::UserDefaults::setCredentialKeys({});
  reopenDefaults();
  restoreGlobals();
  running() = this;
}

TestEnvironment::~TestEnvironment() {
  running() = nullptr;
  restoreGlobals();
  platform::Directories::setRoot({});
  platform::UserDefaults::setCredentialKeys({});
  platform::UserDefaults::resetStandard();
}

void TestEnvironment::reopenDefaults() {
  platform::UserDefaults::resetStandard(
      platform::UserDefaults::Paths{folder() / "defaults.plist", folder() / "credentials.plist"});
}

std::shared_ptr<platform::ManualClock> TestEnvironment::useManualClock(platform::Date start) {
  auto clock = std::make_shared<platform::ManualClock>(start);
  platform::RunLoop::main().setClock(clock);
  return clock;
}

// The application's objects go first, while the platform they stand on is still as the test
// left it; the run loop goes last, dropping whatever their ends posted. The platform's own test
// programs do not link the application, so its part is left out there. Nothing here runs a
// closure the test left behind: tasks, loads and answers are dropped, not run. Alerts are taken
// down as a tap on their cancel button would, telling a delegate that is still there.
//
// Left as they are, since no test changes them in a way the next one could see: the caches of
// what the resources hold (named images, fonts, layouts), the kinds of view the libraries
// register once, the worker threads and the speech line, the record of the keyboard's last
// change, which every notification rewrites, the reply types the session client accepts, which
// only widen, and the notification centre, whose observers go with the objects that hold them.
void TestEnvironment::restoreGlobals() {
  for (const auto& alert : platform::ui::AlertView::visibleAlerts()) {
    alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
  }

#if VARLO_TEST_APPLICATION
  // ---- The application
  StartupSeams::reset();
  BackGroundRuningUtil::resetSharedManager();
  TXSoundPlayer::resetSoundPlayerInstance();
  VLBaseLocationManager::overrideSharedInstance(nullptr);
  VLSystemLocationManager::resetSharedManager();
  VLAMapLocationManager::resetSharedManager();
  CurrentLocationSource::install({});
  AFNHelper::setTransport(nullptr);
  VLNetworkManager::sessionManager().setTransport(nullptr);
  VLQNCloudManager::setTransport(nullptr);
  VLCityManager::reset();
  VLSQLiteManager::reset();
  SqliteConnection::setBusyTimeout(SqliteConnection::kBusyTimeout);
#endif

  // ---- The platform
  platform::ui::Application::shared().reset();
  platform::ui::ClassRegistry::reset();
  platform::ui::ImagePickerController::resetSourceTypes();
  platform::ui::Screen::setMainBounds({});
  platform::ui::Screen::setMainScale(0);
  platform::services::ImageLoader::shared().reset();
  platform::services::Analytics::shared().reset();
  platform::services::BackendService::shared().reset();
  platform::speech::AudioSession::sharedInstance().reset();
  platform::speech::SpeechCaption::reset();
  platform::location::LocationSource::shared().reset();
  platform::Reachability& reachability = platform::Reachability::shared();
  reachability.stopMonitoring();
  reachability.setStatusChangeBlock({});
  reachability.setProbe({});
  platform::OfflineSwitch::set(offlineAtStart());
  platform::TimeZone::resetDefault();
  platform::Bundle::setPreferredLanguages({});
  platform::Bundle::reload();

  platform::RunLoop& loop = platform::RunLoop::main();
  loop.reset();
  loop.setClock(std::make_shared<platform::SystemClock>());
}

}  // namespace support
