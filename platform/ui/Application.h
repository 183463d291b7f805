// Application: the running application, one per process. It keeps the delegate, knows the windows
// and the key window, opens addresses, holds the badge number, the idle-timer switch and the
// status bar, records push registration, runs background tasks and tracks whether the
// application is in front. Tests and the device play the system's part through the deliver...,
// enter... and expire... drivers.
//
//   Application& app = Application::shared();
//   app.run(std::make_shared<VLAppDelegate>(), launchOptions);  // didFinishLaunching, then active
//   app.deliverDeviceToken(token);                              // as the push service would
//   app.enterBackground();                                      // resign active, then background
//   app.expireBackgroundTasks();                                // the system's time is up
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/StatusBarStyle.h"
#include "platform/ui/UserNotificationType.h"

namespace platform::ui {

class ApplicationDelegate;
class Window;

enum class ApplicationState { Active, Inactive, Background };

using BackgroundTaskIdentifier = std::uint64_t;
inline constexpr BackgroundTaskIdentifier kBackgroundTaskInvalid = 0;

// The launch option that carries the push payload (a dictionary) that launched the application.
inline constexpr std::string_view kLaunchOptionsRemoteNotificationKey =
    "UIApplicationLaunchOptionsRemoteNotificationKey";

class Application final {
 public:
  using ExpirationHandler = std::function<void()>;

  static Application& shared();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Back to a freshly started application: no delegate, windows, registrations, opened
  // addresses or tasks, the default settings (between tests).
  void reset();

  // ---- Launch. The application keeps its delegate for its whole life, as the platform's start-up
  // does. run() installs it, calls didFinishLaunchingWithOptions while the application is
  // inactive, then makes it active (applicationDidBecomeActive). Returns the delegate's answer.
  bool run(std::shared_ptr<ApplicationDelegate> delegate, const Dictionary& launchOptions = {});
  const std::shared_ptr<ApplicationDelegate>& delegate() const { return state_.delegate; }
  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate);

  // ---- Windows: every live window, in the order they were made; the key window or null.
  std::vector<std::shared_ptr<Window>> windows() const;
  std::shared_ptr<Window> keyWindow() const { return state_.key_window.lock(); }

  // ---- Addresses. An address can be opened when its scheme (before the first ":", in any case)
  // is openable: by default "http", "https", "tel", "prefs", "app-settings" and the store
  // application's "itms-apps".
  bool canOpenURL(std::string_view url) const;
  // Records the address and returns true when it can be opened; otherwise does nothing.
  bool openURL(std::string_view url);
  const std::vector<std::string>& openedURLs() const { return state_.opened_urls; }
  void setOpenableSchemes(std::vector<std::string> schemes);
  // Another application hands this one an address: the delegate's openURL answers.
  bool deliverOpenURL(const std::string& url, const std::string& sourceApplication,
                      const Value& annotation = Value());

  // ---- Badge, idle timer and status bar.
  std::int64_t applicationIconBadgeNumber() const { return state_.badge_number; }
  void setApplicationIconBadgeNumber(std::int64_t number) { state_.badge_number = number; }
  bool isIdleTimerDisabled() const { return state_.idle_timer_disabled; }
  void setIdleTimerDisabled(bool disabled) { state_.idle_timer_disabled = disabled; }
  StatusBarStyle statusBarStyle() const { return state_.status_bar_style; }
  void setStatusBarStyle(StatusBarStyle style) { state_.status_bar_style = style; }
  bool isStatusBarHidden() const { return state_.status_bar_hidden; }
  void setStatusBarHidden(bool hidden) { state_.status_bar_hidden = hidden; }

  // ---- Push registration, recorded for tests and the device, which then answer with a token,
  // an error or a push through the deliver... drivers below.
  // The call of systems before 8.0.
  void registerForRemoteNotificationTypes(UserNotificationType types);
  // Records the settings; the delegate hears didRegisterUserNotificationSettings on the next
  // pass of the main run loop, as after the system's prompt.
  void registerUserNotificationSettings(UserNotificationType types);
  void registerForRemoteNotifications() { state_.registered_for_remote = true; }
  // The types of the pre-8.0 call, the settings registered, whether registerForRemote...() ran.
  std::optional<UserNotificationType> registeredRemoteNotificationTypes() const {
    return state_.remote_types;
  }
  std::optional<UserNotificationType> userNotificationSettings() const {
    return state_.notification_settings;
  }
  bool isRegisteredForRemoteNotifications() const { return state_.registered_for_remote; }
  void deliverDeviceToken(const Bytes& token);
  void deliverRegistrationError(const std::string& error);
  void deliverRemoteNotification(const Dictionary& payload);

  // ---- Background tasks. Identifiers count from 1; kBackgroundTaskInvalid is never one.
  BackgroundTaskIdentifier beginBackgroundTask(ExpirationHandler handler);
  // Ends a live task; an unknown or invalid identifier does nothing.
  void endBackgroundTask(BackgroundTaskIdentifier task);
  // The system's time is up: runs the expiration handler of each task live at the call, oldest
  // first. A task its handler does not end stays live (the system would stop the process).
  void expireBackgroundTasks();
  // Live tasks, oldest first.
  std::vector<BackgroundTaskIdentifier> backgroundTasks() const;

  // ---- State. Inactive until run(); the drivers call the delegate as the system would.
  ApplicationState applicationState() const { return state_.application_state; }
  // Active: applicationWillResignActive, then Background: applicationDidEnterBackground.
  void enterBackground();
  // Background: applicationWillEnterForeground, then Active: applicationDidBecomeActive.
  void enterForeground();
  void terminate();

  // ---- System. The version text defaults to "9.0".
  const std::string& systemVersion() const { return state_.system_version; }
  void setSystemVersion(std::string version) { state_.system_version = std::move(version); }
  // Compares dotted versions number by number, a missing number counting as 0 ("8" == "8.0",
  // "10.0" > "9.3"): negative, 0 or positive.
  static int compareVersions(std::string_view a, std::string_view b);
  // The user's languages, most preferred first (the bundle's list).
  static std::vector<std::string> preferredLanguages();

 private:
  friend class Window;

  struct Task {
    BackgroundTaskIdentifier id;
    ExpirationHandler handler;
  };
  struct State {
    std::shared_ptr<ApplicationDelegate> delegate;
    std::vector<std::weak_ptr<Window>> windows;
    std::weak_ptr<Window> key_window;
    std::vector<std::string> openable_schemes{"http",  "https",        "tel",
                                              "prefs", "app-settings", "itms-apps"};
    std::vector<std::string> opened_urls;
    std::int64_t badge_number = 0;
    bool idle_timer_disabled = false;
    StatusBarStyle status_bar_style = StatusBarStyle::Default;
    bool status_bar_hidden = false;
    std::optional<UserNotificationType> remote_types;
    std::optional<UserNotificationType> notification_settings;
    bool registered_for_remote = false;
    std::vector<Task> tasks;
    BackgroundTaskIdentifier last_task = kBackgroundTaskInvalid;
    ApplicationState application_state = ApplicationState::Inactive;
    std::string system_version = "9.0";
  };

  Application() = default;
  void addWindow(const std::shared_ptr<Window>& window);
  void setKeyWindow(const std::shared_ptr<Window>& window) { state_.key_window = window; }
  // Calls f(delegate) when there is a delegate, keeping it alive through the call.
  template <class F>
  void tellDelegate(F&& f) {
    if (auto delegate = state_.delegate) f(*delegate);
  }

  State state_;
};

}  // namespace platform::ui
