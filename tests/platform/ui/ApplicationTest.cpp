/*
 * Drives the shared Application object through its lifecycle and the system events it forwards to
 * a recording delegate. run launches while the state is Inactive, calls the delegate's launch
 * handler and then makes the app active. Background and foreground moves, push registration,
 * background tasks, URL opening by scheme, version comparison and windows are each checked for the
 * calls they make and the state they leave. RunLoop::main is pumped where a delegate callback
 * comes later rather than inside the call, and the last test checks that reset returns each piece
 * of state to its starting value.
 */
#include "platform/ui/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;

class RecordingAppDelegate final : public ApplicationDelegate {
 public:
  // Logs the description of the "aps" entry under the remote-notification launch key and records
  // the state seen at launch; returning false lets the test see run pass this answer back.
  bool didFinishLaunchingWithOptions(Application& app, const Dictionary& options) override {
    calls.push_back("launch " + options[kLaunchOptionsRemoteNotificationKey]["aps"].description());
    stateAtLaunch = app.applicationState();
    return false;
  }
  void didRegisterForRemoteNotificationsWithDeviceToken(Application&, const Bytes& t) override {
    // Bytes are described as hex between angle brackets, so {0x0a, 0x1b} gives "<0a1b>".
    calls.push_back("token " + Value(t).description());
  }
  void didFailToRegisterForRemoteNotificationsWithError(Application&,
                                                        const std::string& error) override {
    calls.push_back("error " + error);
  }
  void didReceiveRemoteNotification(Application&, const Dictionary& payload) override {
    calls.push_back("push " + payload["msg"].description());
  }
  void didRegisterUserNotificationSettings(Application&, UserNotificationType types) override {
    calls.push_back("settings " + std::to_string(static_cast<unsigned>(types)));
  }
  void applicationWillResignActive(Application&) override { calls.push_back("resign"); }
  void applicationDidEnterBackground(Application& app) override {
    calls.push_back("background");
    EXPECT_EQ(app.applicationState(), ApplicationState::Background);
  }
  void applicationWillEnterForeground(Application&) override { calls.push_back("foreground"); }
  void applicationDidBecomeActive(Application&) override { calls.push_back("active"); }
  void applicationWillTerminate(Application&) override { calls.push_back("terminate"); }
  bool openURL(Application&, const std::string& url, const std::string& source,
               const Value&) override {
    calls.push_back("open " + url + " from " + source);
    return true;
  }

  std::vector<std::string> calls;
  // Starts at Active so that finding Inactive proves the launch callback ran before activation.
  ApplicationState stateAtLaunch = ApplicationState::Active;
};

class ApplicationTest : public ::testing::Test {
 protected:
  Application& app = Application::shared();
  std::shared_ptr<RecordingAppDelegate> delegate = std::make_shared<RecordingAppDelegate>();
};

TEST_F(ApplicationTest, RunLaunchesInactiveThenBecomesActive) {
  Dictionary options{{std::string(kLaunchOptionsRemoteNotificationKey), Dictionary{{"aps", 1}}}};
  EXPECT_FALSE(app.run(delegate, options));  // the delegate's answer
  EXPECT_THAT(delegate->calls, ElementsAre("launch 1", "active"));
  EXPECT_EQ(delegate->stateAtLaunch, ApplicationState::Inactive);
  EXPECT_EQ(app.applicationState(), ApplicationState::Active);
  EXPECT_EQ(app.delegate(), delegate);
}

TEST_F(ApplicationTest, BackgroundAndForegroundCallTheDelegateOnce) {
  app.run(delegate);
  delegate->calls.clear();
  // Repeating a move into the same state calls the delegate only once: background gives resign
  // then background, foreground gives foreground then active.
  app.enterBackground();
  app.enterBackground();
  app.enterForeground();
  app.enterForeground();
  app.terminate();
  EXPECT_THAT(delegate->calls,
              ElementsAre("resign", "background", "foreground", "active", "terminate"));
}

TEST_F(ApplicationTest, SystemDeliveriesReachTheDelegate) {
  app.setDelegate(delegate);
  app.deliverDeviceToken({0x0a, 0x1b});
  app.deliverRegistrationError("no network");
  app.deliverRemoteNotification({{"msg", "hi"}});
  EXPECT_TRUE(app.deliverOpenURL("varlo://x", "other"));
  EXPECT_THAT(delegate->calls, ElementsAre("token <0a1b>", "error no network", "push hi",
                                           "open varlo://x from other"));
}

TEST_F(ApplicationTest, PushRegistrationIsRecorded) {
  app.setDelegate(delegate);
  auto all =
      UserNotificationType::Badge | UserNotificationType::Sound | UserNotificationType::Alert;
  EXPECT_EQ(static_cast<unsigned>(all), 7u);

  // Recording the requested types alone does not count as registered.
  app.registerForRemoteNotificationTypes(all);
  EXPECT_EQ(app.registeredRemoteNotificationTypes(), all);
  EXPECT_FALSE(app.isRegisteredForRemoteNotifications());

  // Settings plus a registration request make the app registered; the delegate's settings
  // callback, carrying all three types combined as 7, waits for the next main loop pass.
  app.registerUserNotificationSettings(all);
  app.registerForRemoteNotifications();
  EXPECT_EQ(app.userNotificationSettings(), all);
  EXPECT_TRUE(app.isRegisteredForRemoteNotifications());
  EXPECT_TRUE(delegate->calls.empty());  // the settings answer comes on the next pass
  RunLoop::main().runUntilIdle();
  EXPECT_THAT(delegate->calls, ElementsAre("settings 7"));
}

TEST_F(ApplicationTest, ExpiryRunsEachLiveHandlerWithItsTask) {
  std::vector<BackgroundTaskIdentifier> expired;
  BackgroundTaskIdentifier first = kBackgroundTaskInvalid;
  BackgroundTaskIdentifier second = kBackgroundTaskInvalid;
  // The handlers capture first and second by reference, so they read the identifiers assigned once
  // beginBackgroundTask returns; identifiers count up from 1.
  first = app.beginBackgroundTask([&] {
    expired.push_back(first);
    app.endBackgroundTask(first);
  });
  second = app.beginBackgroundTask([&] {
    expired.push_back(second);
    app.endBackgroundTask(second);
  });
  BackgroundTaskIdentifier ended = app.beginBackgroundTask([&] { expired.push_back(99); });
  BackgroundTaskIdentifier stubborn = app.beginBackgroundTask([] {});
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 2u);

  // Ending a task removes its handler before expiry, so 99 never appears; ending the invalid
  // identifier or an unknown one such as 42 changes nothing.
  app.endBackgroundTask(ended);
  app.endBackgroundTask(kBackgroundTaskInvalid);
  app.endBackgroundTask(42);
  app.expireBackgroundTasks();

  EXPECT_EQ(expired, (std::vector<BackgroundTaskIdentifier>{1, 2}));
  // A handler that does not end its task leaves it live.
  EXPECT_EQ(app.backgroundTasks(), std::vector<BackgroundTaskIdentifier>{stubborn});
}

struct OpenCase {
  const char* url;
  bool opens;
};

class OpenURLTest : public ApplicationTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenURLTest, OpensAndRecordsOnlyOpenableAddresses) {
  const OpenCase& c = GetParam();
  // canOpenURL and openURL must agree, and only an opened URL is added to openedURLs.
  EXPECT_EQ(app.canOpenURL(c.url), c.opens);
  EXPECT_EQ(app.openURL(c.url), c.opens);
  std::vector<std::string> expected;
  if (c.opens) expected.emplace_back(c.url);
  EXPECT_EQ(app.openedURLs(), expected);
}

// Scheme matching ignores case (HTTP, ITMS-APPS); a scheme outside the list, a URL with no scheme,
// or an empty one before the colon cannot be opened.
INSTANTIATE_TEST_SUITE_P(
    Schemes, OpenURLTest,
    ::testing::Values(OpenCase{"tel:4000000000", true}, OpenCase{"https://example.com/app", true},
                      OpenCase{"HTTP://example.com", true}, OpenCase{"prefs:root=Privacy", true},
                      OpenCase{"app-settings:", true}, OpenCase{"ITMS-APPS://store/app/id1", true},
                      OpenCase{"weixin://pay", false}, OpenCase{"example.com", false},
                      OpenCase{":nothing", false}, OpenCase{"", false}));

TEST_F(ApplicationTest, OpenableSchemesCanBeChanged) {
  // Replaces the list rather than adding to it: weixin now opens, matched regardless of case,
  // while tel no longer does.
  app.setOpenableSchemes({"Weixin"});
  EXPECT_TRUE(app.openURL("weixin://pay"));
  EXPECT_FALSE(app.openURL("tel:110"));
  EXPECT_THAT(app.openedURLs(), ElementsAre("weixin://pay"));
}

struct VersionCase {
  const char* left;
  const char* right;
  int sign;
};

class VersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTest, ComparesNumberByNumber) {
  const VersionCase& c = GetParam();
  // Only the sign of compareVersions is checked, in both argument orders, so the result must be
  // antisymmetric.
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  EXPECT_EQ(sign(Application::compareVersions(c.left, c.right)), c.sign);
  EXPECT_EQ(sign(Application::compareVersions(c.right, c.left)), -c.sign);
}

// Parts compare as integers, so 8.4 is below 8.10, and missing parts count as zero, so 8.0 equals
// 8, 9.0.0 equals 9 and the empty string equals 0.
INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         ::testing::Values(VersionCase{"10.0", "8.0", 1},
                                           VersionCase{"8.0", "8", 0},
                                           VersionCase{"7.1.2", "8.0", -1},
                                           VersionCase{"8.4", "8.10", -1},
                                           VersionCase{"9.0.1", "9.0", 1},
                                           VersionCase{"9.0.0", "9", 0}, VersionCase{"", "0", 0}));

TEST_F(ApplicationTest, WindowsAndKeyWindow) {
  auto first = Window::create();
  auto second = Window::create();
  { auto gone = Window::create(); }
  EXPECT_EQ(app.windows(), (std::vector<std::shared_ptr<Window>>{first, second}));
  // New windows start hidden, and none is key until asked.
  EXPECT_EQ(app.keyWindow(), nullptr);
  EXPECT_TRUE(first->isHidden());

  second->makeKeyAndVisible();
  EXPECT_FALSE(second->isHidden());
  EXPECT_TRUE(second->isKeyWindow());
  // Making another window key takes key status away from the previous one.
  first->makeKeyWindow();
  EXPECT_EQ(app.keyWindow(), first);
  EXPECT_FALSE(second->isKeyWindow());
}

TEST_F(ApplicationTest, ResetForgetsEverything) {
  app.run(delegate);
  app.setApplicationIconBadgeNumber(3);
  app.setIdleTimerDisabled(true);
  app.setStatusBarStyle(StatusBarStyle::LightContent);
  app.setSystemVersion("7.1");
  app.openURL("tel:1");
  app.beginBackgroundTask({});
  auto window = Window::create();

  app.reset();
  EXPECT_EQ(app.delegate(), nullptr);
  EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
  EXPECT_FALSE(app.isIdleTimerDisabled());
  EXPECT_EQ(app.statusBarStyle(), StatusBarStyle::Default);
  // reset puts back a system version of 9.0 and the Inactive state, and background task
  // identifiers start again at 1.
  EXPECT_EQ(app.systemVersion(), "9.0");
  EXPECT_TRUE(app.openedURLs().empty());
  EXPECT_TRUE(app.backgroundTasks().empty());
  EXPECT_TRUE(app.windows().empty());
  EXPECT_EQ(app.applicationState(), ApplicationState::Inactive);
  EXPECT_EQ(app.beginBackgroundTask({}), 1u);
}

}  // namespace
}  // namespace platform::ui
