/*
 * Holds the process's application in a function-local static. All of its mutable state sits in one
 * State value, so reset() restores the defaults by replacing it. Delegate calls go through
 * tellDelegate, which does nothing without a delegate. run, the deliver drivers and the state
 * drivers use it, while registerUserNotificationSettings defers its call through the main run
 * loop. Windows are held weakly and pruned when a new one is added. Background tasks are
 * identifier-and-handler pairs kept oldest first.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

std::string lowercase(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter keeps std::tolower defined for bytes above 0x7F.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The leading number of each dot-separated part ("7.1b" gives 7, 1); text without digits is 0.
std::vector<std::uint64_t> versionNumbers(std::string_view version) {
  std::vector<std::uint64_t> numbers;
  while (!version.empty()) {
    std::size_t dot = version.find('.');
    std::string_view part = version.substr(0, dot);
    std::uint64_t number = 0;
    // from_chars stops at the first non-digit. It leaves number at 0 when the part has no leading
    // digit, as in "b" or "-1".
    std::from_chars(part.data(), part.data() + part.size(), number);
    numbers.push_back(number);
    // A trailing dot ends the loop with an empty view, so "8." gives just 8. An empty string gives
    // no numbers at all.
    if (dot == std::string_view::npos) break;
    version.remove_prefix(dot + 1);
  }
  return numbers;
}

}  // namespace

Application& Application::shared() {
  static Application application;
  return application;
}

void Application::reset() {
  // Restores the default schemes and system version and restarts task identifiers at 1.
  state_ = State{};
}

// ---- Launch

bool Application::run(std::shared_ptr<ApplicationDelegate> delegate,
                      const Dictionary& launchOptions) {
  setDelegate(std::move(delegate));
  state_.application_state = ApplicationState::Inactive;
  // Without a delegate, run() reports a successful launch.
  bool launched = true;
  tellDelegate([&](ApplicationDelegate& d) {
    launched = d.didFinishLaunchingWithOptions(*this, launchOptions);
  });
  state_.application_state = ApplicationState::Active;
  tellDelegate([&](ApplicationDelegate& d) { d.applicationDidBecomeActive(*this); });
  return launched;
}

void Application::setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
  state_.delegate = std::move(delegate);
}

// ---- Windows

std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<std::shared_ptr<Window>> live;
  for (const auto& weak : state_.windows) {
    // Destroyed windows are skipped here, not removed; addWindow prunes them.
    if (auto window = weak.lock()) live.push_back(std::move(window));
  }
  return live;
}

void Application::addWindow(const std::shared_ptr<Window>& window) {
  // Pruning on each add keeps dead entries from piling up as windows come and go.
  std::erase_if(state_.windows, [](const std::weak_ptr<Window>& w) { return w.expired(); });
  state_.windows.push_back(window);
}

// ---- Addresses

bool Application::canOpenURL(std::string_view url) const {
  std::size_t colon = url.find(':');
  // A leading colon or no colon means there is no scheme. For example, "Tel:555" has the scheme
  // "tel" and opens by default, but "mailto:x" does not.
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme = lowercase(url.substr(0, colon));
  const auto& schemes = state_.openable_schemes;
  return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

bool Application::openURL(std::string_view url) {
  if (!canOpenURL(url)) return false;
  // Only openable addresses are recorded, in call order.
  state_.opened_urls.emplace_back(url);
  return true;
}

void Application::setOpenableSchemes(std::vector<std::string> schemes) {
  // Stored lowercased because canOpenURL lowercases the scheme it looks up.
  for (auto& scheme : schemes) scheme = lowercase(scheme);
  state_.openable_schemes = std::move(schemes);
}

bool Application::deliverOpenURL(const std::string& url, const std::string& sourceApplication,
                                 const Value& annotation) {
  // Stays false when there is no delegate.
  bool handled = false;
  tellDelegate([&](ApplicationDelegate& d) {
    handled = d.openURL(*this, url, sourceApplication, annotation);
  });
  return handled;
}

// ---- Push registration

void Application::registerForRemoteNotificationTypes(UserNotificationType types) {
  state_.remote_types = types;
}

void Application::registerUserNotificationSettings(UserNotificationType types) {
  state_.notification_settings = types;
  // Captured weakly, so the deferred call is skipped if that delegate no longer exists. It goes to
  // the delegate set at this call, not to one set later.
  std::weak_ptr<ApplicationDelegate> weak = state_.delegate;
  RunLoop::main().post([weak, types] {
    if (auto delegate = weak.lock()) {
      delegate->didRegisterUserNotificationSettings(Application::shared(), types);
    }
  });
}

void Application::deliverDeviceToken(const Bytes& token) {
  tellDelegate([&](ApplicationDelegate& d) {
    d.didRegisterForRemoteNotificationsWithDeviceToken(*this, token);
  });
}

void Application::deliverRegistrationError(const std::string& error) {
  tellDelegate([&](ApplicationDelegate& d) {
    d.didFailToRegisterForRemoteNotificationsWithError(*this, error);
  });
}

void Application::deliverRemoteNotification(const Dictionary& payload) {
  tellDelegate([&](ApplicationDelegate& d) { d.didReceiveRemoteNotification(*this, payload); });
}

// ---- Background tasks

BackgroundTaskIdentifier Application::beginBackgroundTask(ExpirationHandler handler) {
  // Pre-increment, so the first identifier is 1 and kBackgroundTaskInvalid is never handed out.
  BackgroundTaskIdentifier id = ++state_.last_task;
  state_.tasks.push_back({id, std::move(handler)});
  return id;
}

void Application::endBackgroundTask(BackgroundTaskIdentifier task) {
  // Removes every task with that identifier; an unknown identifier matches nothing.
  std::erase_if(state_.tasks, [task](const Task& t) { return t.id == task; });
}

void Application::expireBackgroundTasks() {
  // A handler ends tasks and may begin new ones: run the handlers of the tasks live now, from a
  // copy, and only while their task is still live.
  std::vector<Task> due = state_.tasks;
  for (const Task& task : due) {
    auto live = std::find_if(state_.tasks.begin(), state_.tasks.end(),
                             [&](const Task& t) { return t.id == task.id; });
    // For example, with tasks 1 and 2 live, if 1's handler ends 2, then 2's handler is skipped. A
    // task 3 begun by a handler is not in the copy and does not run in this call.
    if (live != state_.tasks.end() && task.handler) task.handler();
  }
}

std::vector<BackgroundTaskIdentifier> Application::backgroundTasks() const {
  std::vector<BackgroundTaskIdentifier> ids;
  for (const Task& task : state_.tasks) ids.push_back(task.id);
  return ids;
}

// ---- State

void Application::enterBackground() {
  // Also works from Inactive, which still sends applicationWillResignActive. A second call while
  // in the background does nothing.
  if (state_.application_state == ApplicationState::Background) return;
  tellDelegate([&](ApplicationDelegate& d) { d.applicationWillResignActive(*this); });
  state_.application_state = ApplicationState::Background;
  tellDelegate([&](ApplicationDelegate& d) { d.applicationDidEnterBackground(*this); });
}

void Application::enterForeground() {
  // Only a backgrounded application comes forward; from Active or Inactive nothing happens.
  if (state_.application_state != ApplicationState::Background) return;
  state_.application_state = ApplicationState::Inactive;
  tellDelegate([&](ApplicationDelegate& d) { d.applicationWillEnterForeground(*this); });
  state_.application_state = ApplicationState::Active;
  tellDelegate([&](ApplicationDelegate& d) { d.applicationDidBecomeActive(*this); });
}

void Application::terminate() {
  // The application state is left as it is; only the delegate hears of termination.
  tellDelegate([&](ApplicationDelegate& d) { d.applicationWillTerminate(*this); });
}

// ---- System

int Application::compareVersions(std::string_view a, std::string_view b) {
  std::vector<std::uint64_t> left = versionNumbers(a);
  std::vector<std::uint64_t> right = versionNumbers(b);
  std::size_t length = std::max(left.size(), right.size());
  // Padding with zeros makes "8" and "8.0" compare equal.
  left.resize(length, 0);
  right.resize(length, 0);
  // Vector comparison is lexicographic: {10, 0} against {9, 3} is decided by 10 > 9, giving 1.
  if (left < right) return -1;
  return left == right ? 0 : 1;
}

std::vector<std::string> Application::preferredLanguages() {
  return Bundle::preferredLanguages();
}

}  // namespace platform::ui
