// VLNetworkManager: whether the network can be reached, the warning when it drops, the update
// check against the app store, the device's interface addresses, and a second request pipeline to
// the dispatch server over the session-based client.
//
//   if (!VLNetworkManager::conected()) return FormAlert::showNetworkBusy();
//   VLNetworkManager::startMonitoringNetworkActivity();   // start-up: warns on every drop
//   VLNetworkManager::checkAppUpdate(storeId);             // start-up: offers a newer version
//   VLNetworkManager::get("walker/history", {{"page", 1}}, onReply, onFailure);
//
// The pipeline adds "version" and the stored token to every request. A path that needs a token
// while none is stored logs in first with the stored credentials, once: a login that succeeds
// without giving a token fails the request instead of logging in again. The password is kept
// only under "password" in user defaults, which holds it in the credential store.
//
// Every operation is a class method; the one instance exists for the session-based client.
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/HttpSession.h"

class VLNetworkManager final {
 public:
  using SuccessBlock = std::function<void(platform::Value reply)>;
  // The transport's error; none when the server answered but refused the login.
  using FailureBlock = std::function<void(std::optional<platform::TransportError> error)>;

  static constexpr const char* kIgnoredVersionKey = "kIgnorerCurrentVersion";
  static constexpr const char* kNetworkLossText = "连接出现故障，请检查你的网络状态。";
  static constexpr platform::TimeInterval kNetworkLossSeconds = 1.2;

  VLNetworkManager(const VLNetworkManager&) = delete;
  VLNetworkManager& operator=(const VLNetworkManager&) = delete;

  // Made on first use, its client configured with the installation's "kInstanceIdentifierKey".
  static VLNetworkManager& sharedManager();
  static platform::services::HttpSession& sessionManager();

  // ---- Network status
  // True exactly when the reachability flags could be read and say reachable without a
  // connection to be made first. Shows nothing.
  static bool conected();
  // Starts the reachability monitor; every report of an unknown or unreachable network shows
  // kNetworkLossText on keyWindowRootView() for kNetworkLossSeconds.
  static void startMonitoringNetworkActivity();

  // ---- Update check: asks the store about storeId and, when it has a version above this
  // application's that the driver has not ignored, offers it ("访问 Store" opens the store
  // page, "忽略此版本" keeps the version under kIgnoredVersionKey). Failures are silent.
  static void checkAppUpdate(const std::string& storeId);

  // ---- Interface addresses: "<interface>/ipv4" or "/ipv6" to the address's text, for every
  // interface that is up (the last address of a family wins); none when there is none.
  static std::optional<platform::Dictionary> availableIPAddresses();
  // The first of the device's utun0, en0 and pdp_ip0 addresses, IPv4 or IPv6 first within each
  // interface as asked; "0.0.0.0" when there is none. The second form reads the given list.
  static std::string ipAddress(bool preferIPv4);
  static std::string ipAddress(bool preferIPv4,
                               const std::optional<platform::Dictionary>& addresses);

  // ---- The second request pipeline
  // The second base address for a path that contains "application" in any case, else the first,
  // joined by "/" when the base lacks one, escaped for use in an address.
  static std::string serverAddress(std::string_view path);
  static void get(std::string_view path, platform::Dictionary parameters, SuccessBlock success,
                  FailureBlock failure);
  static void put(std::string_view path, platform::Dictionary parameters, SuccessBlock success,
                  FailureBlock failure);
  static void DELETE(std::string_view path, platform::Dictionary parameters, SuccessBlock success,
                     FailureBlock failure);
  // Accepts replies of mediaType from now on, then posts.
  static void post(std::string_view path, const std::string& mediaType,
                   platform::Dictionary parameters, SuccessBlock success, FailureBlock failure);
  static void post(std::string_view path, platform::Dictionary parameters, SuccessBlock success,
                   FailureBlock failure);

  // The stored "kAccessTokenKey"; empty when none.
  static std::string accessToken();
  // False for "walker/login" in any case, true for every other path.
  static bool needAccessToken(std::string_view path);
  // Logs in with the stored "account_name" and "password".
  static void requestAccessTokenOnSuccess(SuccessBlock success, FailureBlock failure);
  // Posts "walker/login"; when the reply's envelope succeeds, stores the user name, the password
  // and the reply's token, then calls success with the reply.
  static void loginWithUserName(const std::string& userName, const std::string& password,
                                SuccessBlock success, FailureBlock failure);

  // Transfers of files: nothing is sent, and no task comes back.
  static std::optional<platform::services::HttpSession::Task> download(
      std::string_view path, const platform::Dictionary& parameters, const SuccessBlock& success,
      const FailureBlock& failure);
  static std::optional<platform::services::HttpSession::Task> upload(
      std::string_view path, const platform::Dictionary& parameters,
      const std::filesystem::path& file, const SuccessBlock& success, const FailureBlock& failure);

  static std::vector<platform::services::HttpSession::Task> sessionTasks();

 private:
  VLNetworkManager();

  static void send(std::string method, std::string path, platform::Dictionary parameters,
                   SuccessBlock success, FailureBlock failure, bool mayLogIn);

  platform::services::HttpSession session_;
};
