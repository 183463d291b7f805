/*
 * Tests the application delegate's launch. StartupTest replaces every start-up hook in
 * StartupSeams with a recorder, and each recorder also asserts the state that must already exist
 * when it runs, so one recorded list fixes both the order of the steps and what each step needs.
 * FirstScreenTest and RegistrationTest are parameterized over the stored login keys and the system
 * version. The other tests launch through the fixture and then inspect the shared Application, the
 * stored defaults and the delegate's navigation, background-task and order-state accessors. Some
 * tests call Application::shared().reset() and reopenDefaults() to act as a later run of the
 * process.
 */
#include "app/StartupSeams.h"
#include "app/VLAppDelegate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/VLNavigationViewController.h"
#include "app/location/BackGroundRuningUtil.h"
#include "platform/foundation/Bundle.h"
#include "platform/services/Analytics.h"
#include "platform/services/BackendService.h"
#include "platform/speech/AudioSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"
#include "tests/app/AppFixture.h"
#include "tests/support/ScopedSettings.h"

namespace app::test {
namespace {

using platform::Value;
using platform::services::Analytics;
using platform::services::BackendService;
using platform::speech::AudioSession;
using platform::speech::AudioSessionCategory;
using platform::ui::Application;
using platform::ui::StatusBarStyle;
using ::testing::ElementsAre;

// Reads a bundle setting as text, so an expected value such as the store id in the checkAppUpdate
// entry follows the loaded settings instead of a literal.
std::string setting(std::string_view key) {
  return platform::Bundle::setting(key).text();
}

// Start-up with every hook recording its call; each hook also checks what must be done by then.
class StartupTest : public AppFixture {
 protected:
  // reporter_ is made before the hooks are set, so createBackGroundRuningUtil hands out one known
  // object that stopReporting and the delegate's accessor can be compared against by address.
  void SetUp() override {
    AppFixture::SetUp();
    reporter_ = BackGroundRuningUtil::create();
    StartupSeams& seams = StartupSeams::shared();
    // When the reporter is made, the instance identifier must already be stored, the audio session
    // must be active in the playback category and the idle timer must be off; moving any of those
    // steps after this hook fails these checks.
    seams.createBackGroundRuningUtil = [this] {
      record("createBackGroundRuningUtil");
      EXPECT_FALSE(defaults().stringForKey("kInstanceIdentifierKey").empty());
      EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSessionCategory::Playback);
      EXPECT_TRUE(AudioSession::sharedInstance().isActive());
      EXPECT_TRUE(Application::shared().isIdleTimerDisabled());
      return reporter_;
    };
    // The address comparison proves that the delegate pauses the very reporter it got from the
    // previous hook, not some other one.
    seams.stopReporting = [this](BackGroundRuningUtil& reporter) {
      EXPECT_EQ(&reporter, reporter_.get());
      record("stopReporting");
    };
    // The identifier given here is what rootIdentifier() reports when the stored-login path picks
    // this screen as root.
    seams.makeBaseViewController = [this] {
      record("makeBaseViewController");
      return ScreenStandIn::create("BaseViewController");
    };
    // By the time the cities load, a root screen is in place, the status bar is light and the
    // backend service has started.
    seams.loadAllCity = [this] {
      record("loadAllCity");
      EXPECT_NE(rootScreen(), nullptr);
      EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
      EXPECT_TRUE(BackendService::shared().isStarted());
    };
    // Location authorization must be asked for before registering for remote notifications.
    seams.requestLocationAuthorization = [this] {
      record("requestLocationAuthorization");
      EXPECT_FALSE(Application::shared().isRegisteredForRemoteNotifications());
    };
    // Network monitoring comes after remote notification registration but before analytics starts.
    seams.startMonitoringNetworkActivity = [this] {
      record("startMonitoringNetworkActivity");
      EXPECT_TRUE(Application::shared().isRegisteredForRemoteNotifications());
      EXPECT_FALSE(Analytics::shared().isStarted());
    };
    // The update check is the last step in every expected sequence and needs analytics running;
    // the store id is part of the recorded entry, so the id the delegate passed is checked too.
    seams.checkAppUpdate = [this](const std::string& storeId) {
      record("checkAppUpdate " + storeId);
      EXPECT_TRUE(Analytics::shared().isStarted());
    };
  }

  // Entries are kept in call order; ElementsAre compares the whole sequence, so an extra, missing
  // or swapped hook fails the test.
  void record(std::string call) { calls_.push_back(std::move(call)); }

  std::vector<std::string> calls_;
  std::shared_ptr<BackGroundRuningUtil> reporter_;
};

// Runs the delegate directly through Application::run with an empty second argument instead of the
// fixture's launch(), so run's return value is checked too. Without stored login, stopReporting
// follows the reporter's creation, makeBaseViewController is never called, and the root is homeVC.
TEST_F(StartupTest, WithoutStoredLoginRunsTheStepsInOrderAndPausesTheReport) {
  delegate_ = VLAppDelegate::create();
  EXPECT_TRUE(Application::shared().run(delegate_, {}));

  EXPECT_THAT(calls_, ElementsAre("createBackGroundRuningUtil", "stopReporting", "loadAllCity",
                                  "requestLocationAuthorization", "startMonitoringNetworkActivity",
                                  "checkAppUpdate " + setting("AppStoreId")));
  EXPECT_EQ(rootIdentifier(), "homeVC");
  // The delegate keeps the reporter returned by the creation hook.
  EXPECT_EQ(delegate_->backgroundRuningUtil(), reporter_);
}

// With all three keys stored, makeBaseViewController takes the place of stopReporting in the
// sequence, so the reporter keeps running and the base screen becomes root.
TEST_F(StartupTest, WithStoredLoginTheAutomaticLoginScreenComesFirstAndTheReportRuns) {
  defaults().setObject(true, "islogin");
  defaults().setObject("13800000000", "phoneNumber");
  defaults().setObject("secret", "password");
  launch();

  EXPECT_THAT(calls_,
              ElementsAre("createBackGroundRuningUtil", "makeBaseViewController", "loadAllCity",
                          "requestLocationAuthorization", "startMonitoringNetworkActivity",
                          "checkAppUpdate " + setting("AppStoreId")));
  EXPECT_EQ(rootIdentifier(), "BaseViewController");
}

// ScopedSettings holds these keys for the length of the test. Standard output and error are
// captured around the launch, so the test can show that no key is printed.
TEST_F(StartupTest, ServicesAreStartedWithTheKeysOfTheSettings) {
  const support::ScopedSettings settings({{"BackendAppId", "app-id-from-settings-0001"},
                                          {"BackendClientKey", "client-key-from-settings"},
                                          {"AnalyticsAppKey", "0123456789abcdef01234567"},
                                          {"AppStoreId", "424242"}});
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();

  launch();
  std::string printed =
      ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  platform::Bundle::reload();

  const BackendService& backend = BackendService::shared();
  EXPECT_EQ(backend.applicationId(), "app-id-from-settings-0001");
  EXPECT_EQ(backend.clientKey(), "client-key-from-settings");
  const Analytics& analytics = Analytics::shared();
  EXPECT_EQ(analytics.appKey(), "0123456789abcdef01234567");
  // A report policy of 0 and no channel id are what the delegate gives analytics; the app version
  // is the bundle's short version string.
  EXPECT_EQ(analytics.reportPolicy(), 0);
  EXPECT_EQ(analytics.channelId(), std::nullopt);
  EXPECT_EQ(analytics.appVersion(), platform::Bundle::shortVersionString());
  EXPECT_EQ(calls_.back(), "checkAppUpdate 424242");
  // Only the first part of each key is searched for, so even a partly printed key is caught; for
  // example, the 16 characters searched for are the first 16 of the 24-character analytics key.
  for (const char* secret :
       {"app-id-from-settings", "client-key-from-settings", "0123456789abcdef"}) {
    EXPECT_EQ(printed.find(secret), std::string::npos) << printed;
  }
}

// One row for each combination of stored keys: each flag says whether that key is written before
// launch, and root is the identifier expected at the root.
struct FirstScreenCase {
  const char* name;
  bool islogin;
  bool phoneNumber;
  bool password;
  const char* root;
};

class FirstScreenTest : public AppFixture, public ::testing::WithParamInterface<FirstScreenCase> {};

// stopped counts the stopReporting calls: the reporter is paused once when the home screen is
// chosen and never when the base screen is.
TEST_P(FirstScreenTest, FollowsThePresenceOfTheThreeStoredKeys) {
  const FirstScreenCase& c = GetParam();
  int stopped = 0;
  StartupSeams::shared().createBackGroundRuningUtil = [] { return BackGroundRuningUtil::create(); };
  StartupSeams::shared().stopReporting = [&stopped](BackGroundRuningUtil&) { ++stopped; };
  StartupSeams::shared().makeBaseViewController = [] {
    return ScreenStandIn::create("BaseViewController");
  };
  // Presence is enough: "islogin" stored as NO still counts.
  if (c.islogin) defaults().setObject(false, "islogin");
  if (c.phoneNumber) defaults().setObject("13800000000", "phoneNumber");
  if (c.password) defaults().setObject("secret", "password");

  launch();

  EXPECT_EQ(rootIdentifier(), c.root);
  // The expected count follows the expected root: homeVC gives 1, BaseViewController gives 0.
  EXPECT_EQ(stopped, std::string(c.root) == "homeVC" ? 1 : 0);
}

// Only the row with all three keys reaches BaseViewController; dropping any one key falls back to
// homeVC. CaseName() names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Launch, FirstScreenTest,
    ::testing::Values(FirstScreenCase{"NothingStored", false, false, false, "homeVC"},
                      FirstScreenCase{"AllThree", true, true, true, "BaseViewController"},
                      FirstScreenCase{"NoIslogin", false, true, true, "homeVC"},
                      FirstScreenCase{"NoPhoneNumber", true, false, true, "homeVC"},
                      FirstScreenCase{"NoPassword", true, true, false, "homeVC"}),
    CaseName());

using VLAppDelegateTest = AppFixture;

// The stored identifier must have the text form of a random version-4 UUID in upper-case hex:
// 8-4-4-4-12 digits, the version digit 4, and 8, 9, A or B as the variant digit. A later launch
// must keep it, not make a new one.
TEST_F(VLAppDelegateTest, InstanceIdentifierIsSetOnceAndSurvivesLaterLaunches) {
  launch();
  std::string first = defaults().stringForKey("kInstanceIdentifierKey");
  EXPECT_TRUE(std::regex_match(
      first, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
      << first;

  // The next run of the process reads the stored files again.
  Application::shared().reset();
  reopenDefaults();
  launch();
  EXPECT_EQ(defaults().stringForKey("kInstanceIdentifierKey"), first);
}

// An empty string and the number 7 both count as no identifier: after relaunch the key holds a new
// value of length 36, the length of a UUID's text with its four hyphens.
TEST_F(VLAppDelegateTest, AnEmptyOrNonTextInstanceIdentifierIsReplaced) {
  for (Value stored : {Value(""), Value(7)}) {
    defaults().setObject(stored, "kInstanceIdentifierKey");
    Application::shared().reset();
    launch();
    EXPECT_EQ(defaults().objectForKey("kInstanceIdentifierKey").count(), 36U)
        << stored.description();
  }
}

// Setting a new root screen builds a fresh VLNavigationViewController instead of reusing the first
// one, puts it on the window, and keeps the window key and shown. The bar gets the bg_btn_small
// background and a tint of white 0.92 at full alpha.
TEST_F(VLAppDelegateTest, TheRootNavigationIsNewStyledAndOnAKeyVisibleWindow) {
  launch();
  auto first = delegate_->mainNavigationController();
  auto screen = ScreenStandIn::create("listening");

  delegate_->setNavigationControllerRootViewController(screen);

  auto navigation =
      std::dynamic_pointer_cast<VLNavigationViewController>(delegate_->mainNavigationController());
  ASSERT_NE(navigation, nullptr);
  EXPECT_NE(navigation, first);
  EXPECT_EQ(delegate_->window()->rootViewController(), navigation);
  EXPECT_THAT(navigation->viewControllers(), ElementsAre(screen));
  EXPECT_TRUE(delegate_->window()->isKeyWindow());
  EXPECT_FALSE(delegate_->window()->isHidden());
  EXPECT_TRUE(screen->isOnScreen());
  const auto& bar = navigation->navigationBar();
  ASSERT_NE(bar->backgroundImage(platform::ui::BarMetrics::Default), nullptr);
  EXPECT_EQ(bar->backgroundImage(platform::ui::BarMetrics::Default)->name(), "bg_btn_small");
  EXPECT_EQ(bar->tintColor(), platform::ui::Color::withWhite(0.92, 1.0));
}

// sharedAppDelegate is null before launch and afterwards returns the delegate the application
// runs.
TEST_F(VLAppDelegateTest, SharedAppDelegateIsTheApplicationsDelegate) {
  EXPECT_EQ(VLAppDelegate::sharedAppDelegate(), nullptr);
  launch();
  EXPECT_EQ(VLAppDelegate::sharedAppDelegate(), delegate_);
}

// oldCall marks the system versions on which the delegate is expected to use the older
// remote-notification call.
struct RegistrationCase {
  const char* name;
  const char* systemVersion;
  bool oldCall;
};

class RegistrationTest : public AppFixture,
                         public ::testing::WithParamInterface<RegistrationCase> {};

// On the old call, all three types are registered directly, and there are no user notification
// settings and no remote registration. From 8.0 on, the settings carry the three types and the app
// registers for remote notifications. In both cases the badge of 5 set before launch is cleared to
// 0.
TEST_P(RegistrationTest, RegistersForBadgeSoundAndAlertAndClearsTheBadge) {
  using platform::ui::UserNotificationType;
  const auto all =
      UserNotificationType::Badge | UserNotificationType::Sound | UserNotificationType::Alert;
  Application& app = Application::shared();
  app.setSystemVersion(GetParam().systemVersion);
  app.setApplicationIconBadgeNumber(5);

  launch();

  if (GetParam().oldCall) {
    EXPECT_EQ(app.registeredRemoteNotificationTypes(), all);
    EXPECT_EQ(app.userNotificationSettings(), std::nullopt);
    EXPECT_FALSE(app.isRegisteredForRemoteNotifications());
  } else {
    EXPECT_EQ(app.registeredRemoteNotificationTypes(), std::nullopt);
    EXPECT_EQ(app.userNotificationSettings(), all);
    EXPECT_TRUE(app.isRegisteredForRemoteNotifications());
  }
  EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
}

// 7.1.2 takes the old call; 8.0 is the first version on the new one, and 10.3 a later one.
INSTANTIATE_TEST_SUITE_P(Launch, RegistrationTest,
                         ::testing::Values(RegistrationCase{"Seven", "7.1.2", true},
                                           RegistrationCase{"Eight", "8.0", false},
                                           RegistrationCase{"Ten", "10.3", false}),
                         CaseName());

// Each delivery overwrites the key, so after two tokens only {0xff} is left. Reopening the
// defaults shows that it was written out, not just held in memory.
TEST_F(VLAppDelegateTest, TheDeviceTokenIsStoredAtEveryRegistration) {
  launch();
  Application::shared().deliverDeviceToken({0x0a, 0x1b});
  Application::shared().deliverDeviceToken({0xff});

  reopenDefaults();
  EXPECT_EQ(defaults().objectForKey("kDeviceTokenKey"), Value(platform::Bytes{0xff}));
}

// An open-address request from another application is accepted whatever the address.
TEST_F(VLAppDelegateTest, AddressesFromOtherApplicationsAreAccepted) {
  launch();
  EXPECT_TRUE(Application::shared().deliverOpenURL("varlo://anything", "com.example.other"));
}

// Each entry into the background starts its own task, so two entries give two distinct tasks.
// Expiry must end both, leaving none listed, and resets the delegate's task to the invalid value;
// an expiry that ended only the latest task would leave the first one listed.
TEST_F(VLAppDelegateTest, EachBackgroundTaskExpiryEndsItsOwnTask) {
  Application& app = Application::shared();
  launch();
  app.enterBackground();
  auto first = delegate_->backgroundTask();
  app.enterForeground();
  app.enterBackground();
  auto second = delegate_->backgroundTask();
  ASSERT_NE(first, second);
  EXPECT_THAT(app.backgroundTasks(), ElementsAre(first, second));

  app.expireBackgroundTasks();

  EXPECT_TRUE(app.backgroundTasks().empty());
  EXPECT_EQ(delegate_->backgroundTask(), platform::ui::kBackgroundTaskInvalid);
}

// Screen records the animated flag of each viewWillAppear call; acting as the navigation delegate,
// the application delegate must pass the call on once, with true.
TEST_F(VLAppDelegateTest, AsANavigationDelegateItTellsTheScreenAboutToShow) {
  struct Screen final : platform::ui::ViewController {
    void viewWillAppear(bool animated) override { appeared.push_back(animated); }
    std::vector<bool> appeared;
  };
  const auto delegate = launch();
  Screen screen;
  delegate->willShowViewController(*delegate->mainNavigationController(), screen, true);
  EXPECT_EQ(screen.appeared, std::vector<bool>{true});
}

// The state set on the delegate is written under main_order_state; reopening the defaults shows
// that it was saved.
TEST_F(VLAppDelegateTest, MainOrderStateIsStoredAndWritten) {
  launch()->setMainOrderState(4);
  reopenDefaults();
  EXPECT_EQ(defaults().integerForKey("main_order_state"), 4);
}

}  // namespace
}  // namespace app::test
