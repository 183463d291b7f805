/*
 * Implements the network manager's class methods over one shared instance, made on first use,
 * whose HttpSession carries the second request pipeline. get, put, DELETE and post all go through
 * send(). For a path other than the login path with no stored token, send() logs in through
 * requestAccessTokenOnSuccess() and loginWithUserName(), then retries once with logging in
 * disallowed. The login reply's token goes into user defaults, where accessToken() reads it for
 * every request. The update check, the reachability warning and the interface-address lookups are
 * separate helpers that share only user defaults and the main-thread UI.
 */
#include "app/net/VLNetworkManager.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "app/net/ResponseModel.h"
#include "app/ui/KeyWindowRootView.h"
#include "app/ui/Utility.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/Reachability.h"
#include "platform/services/AppStoreLookup.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressHUD.h"

using platform::Dictionary;
using platform::TransportError;
using platform::UserDefaults;
using platform::Value;
using platform::services::AppStoreLookup;
using platform::services::HttpSession;

namespace {

// Also the path loginWithUserName() posts to, which keeps the login request itself from asking for
// a token and logging in again.
constexpr const char* kLoginPath = "walker/login";
// Searched for in the lower-cased path, so it must stay lower case to ever match.
constexpr std::string_view kSecondServerMarker = "application";
constexpr const char* kUpdateTitlePrefix = "有可用的新版本";
constexpr const char* kIgnoreButton = "忽略此版本";
constexpr const char* kVisitStoreButton = "访问 Store";
// The index of the cancel button passed to AlertView::create; any other index is taken as the
// store button.
constexpr int kIgnoreButtonIndex = 0;  // the cancel button
// Returned by ipAddress() when no listed interface has an address.
constexpr const char* kNoAddress = "0.0.0.0";

// Each byte goes through unsigned char because std::tolower on a negative char is undefined.
std::string lowercase(std::string_view text) {
  std::string lowered(text);
  std::ranges::transform(lowered, lowered.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// The same unsigned char cast as in lowercase(), for std::isdigit.
bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The end of the run of digits that starts at `from`.
std::size_t digitsEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && isDigit(text[from])) ++from;
  return from;
}

// Two runs of digits by their value: without leading zeros, the longer is larger.
int compareNumbers(std::string_view a, std::string_view b) {
  // Strips leading zeros; an all-zero run becomes empty, so "0" and "000" compare equal.
  const auto significant = [](std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
  };
  a = significant(a);
  b = significant(b);
  // Example: "10" against "9" has lengths 2 and 1, so it returns 1 without looking at the digits.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int order = a.compare(b);
  // Runs of equal length fall back to character order, normalised to -1, 0 or 1.
  return (order > 0) - (order < 0);
}

// The platform's numeric, case-insensitive comparison of texts: runs of digits compare by value
// ("1.10" is above "1.9"), other characters without regard to case.
int compareVersions(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  // Walks both texts together, comparing a run of digits present on both sides as a whole and
  // anything else one character at a time.
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      const std::size_t aEnd = digitsEnd(a, i);
      const std::size_t bEnd = digitsEnd(b, j);
      // Equal numbers such as "007" and "7" decide nothing, and the scan resumes after both runs.
      if (const int order = compareNumbers(a.substr(i, aEnd - i), b.substr(j, bEnd - j))) {
        return order;
      }
      i = aEnd;
      j = bEnd;
      continue;
    }
    const auto x = std::tolower(static_cast<unsigned char>(a[i++]));
    const auto y = std::tolower(static_cast<unsigned char>(b[j++]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text runs out first, the longer one is larger: "1.0" against "1.0.1" stops at i = j =
  // 3 and returns 0 - 1 = -1.
  return (i < a.size()) - (j < b.size());
}

void offerUpdate(const std::string& storeId, const AppStoreLookup::Release& release) {
  const Value ignored = UserDefaults::standard().objectForKey(VLNetworkManager::kIgnoredVersionKey);
  // A version the driver chose to ignore is not offered again, though a later version still is.
  if (ignored.isText() && ignored.text() == release.version) return;
  // Only a release strictly above the bundle's short version goes on: "1.9" installed against
  // "1.10" compares to -1.
  if (compareVersions(platform::Bundle::shortVersionString(), release.version) >= 0) return;

  auto alert =
      platform::ui::AlertView::create(kUpdateTitlePrefix + release.version, release.releaseNotes,
                                      {}, kIgnoreButton, {kVisitStoreButton});
  // The closure copies storeId and the version, so it does not depend on this function's arguments
  // after it returns.
  alert->onButtonClicked = [storeId, version = release.version](int buttonIndex) {
    if (buttonIndex == kIgnoreButtonIndex) {
      UserDefaults& defaults = UserDefaults::standard();
      // Stored for the ignored-version check on later checks; synchronize() persists it at once.
      defaults.setObject(version, VLNetworkManager::kIgnoredVersionKey);
      defaults.synchronize();
    } else {
      // Any other button opens the store page built from storeId.
      Utility::goStringUrl(AppStoreLookup::storePageAddress(storeId));
    }
  };
  alert->show();
}

// The address's standard text form; empty for a family other than IPv4 and IPv6.
std::string addressText(const sockaddr& address) {
  // INET6_ADDRSTRLEN is large enough for either family's text, including the terminator.
  std::array<char, INET6_ADDRSTRLEN> text{};
  const void* bytes = nullptr;
  if (address.sa_family == AF_INET) {
    bytes = &reinterpret_cast<const sockaddr_in&>(address).sin_addr;
  } else if (address.sa_family == AF_INET6) {
    bytes = &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
  }
  // An unknown family or a failed inet_ntop gives empty text, which availableIPAddresses() skips.
  if (bytes == nullptr ||
      inet_ntop(address.sa_family, bytes, text.data(), text.size()) == nullptr) {
    return {};
  }
  return text.data();
}

}  // namespace

// The session is built with the installation identifier, read once when the shared instance is
// made.
VLNetworkManager::VLNetworkManager()
    : session_(UserDefaults::standard().stringForKey("kInstanceIdentifierKey")) {}

VLNetworkManager& VLNetworkManager::sharedManager() {
  // The run loop that transfers post to is made first, so that it outlives the client at exit.
  [[maybe_unused]] static platform::RunLoop& loop = platform::RunLoop::main();
  // Declared after the run loop reference, so it is destroyed before the loop at exit.
  static VLNetworkManager manager;
  return manager;
}

HttpSession& VLNetworkManager::sessionManager() {
  // Goes through sharedManager(), so the run loop and the instance exist before the session is
  // used.
  return sharedManager().session_;
}

// ---- Network status

bool VLNetworkManager::conected() {
  return platform::Reachability::shared().isConnected();
}

void VLNetworkManager::startMonitoringNetworkActivity() {
  platform::Reachability& reachability = platform::Reachability::shared();
  reachability.startMonitoring();
  // The monitor reports on the main thread, where overlays may be touched.
  reachability.setStatusChangeBlock([](platform::NetworkStatus status) {
    // Statuses whose value is above zero return without a warning; the others show the loss text.
    if (static_cast<int>(status) > 0) return;
    platform::ui::ProgressHUD::showText(keyWindowRootView(), kNetworkLossText, kNetworkLossSeconds);
  });
}

// ---- Update check

void VLNetworkManager::checkAppUpdate(const std::string& storeId) {
  // The store identifier is copied into the callback, which needs it for the store page address.
  AppStoreLookup::lookup(
      sessionManager(), storeId,
      [storeId](const AppStoreLookup::Release& release) { offerUpdate(storeId, release); });
}

// ---- Interface addresses

std::optional<Dictionary> VLNetworkManager::availableIPAddresses() {
  ifaddrs* list = nullptr;
  // A failed getifaddrs() leaves nothing to free and reports no addresses.
  if (getifaddrs(&list) != 0) return std::nullopt;
  Dictionary addresses;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // Interfaces that are down or have no address are skipped.
    if ((entry->ifa_flags & IFF_UP) == 0 || entry->ifa_addr == nullptr) continue;
    std::string text = addressText(*entry->ifa_addr);
    if (text.empty()) continue;
    // addressText() returns text only for IPv4 and IPv6, so an entry that reaches here is one of
    // the two.
    const char* family = entry->ifa_addr->sa_family == AF_INET ? "ipv4" : "ipv6";
    // Keys look like "en0/ipv4"; a second address of the same family on one interface is set under
    // the same key.
    addresses.set(std::string(entry->ifa_name) + "/" + family, std::move(text));
  }
  // Freed only after the loop, because every entry's name and address live in this list.
  freeifaddrs(list);
  if (addresses.empty()) return std::nullopt;
  return addresses;
}

std::string VLNetworkManager::ipAddress(bool preferIPv4) {
  return ipAddress(preferIPv4, availableIPAddresses());
}

std::string VLNetworkManager::ipAddress(bool preferIPv4,
                                        const std::optional<Dictionary>& addresses) {
  if (!addresses) return kNoAddress;
  const char* first = preferIPv4 ? "/ipv4" : "/ipv6";
  const char* second = preferIPv4 ? "/ipv6" : "/ipv4";
  // Interfaces are tried in this fixed order, each with the preferred family first. Example:
  // preferIPv4 with only en0/ipv6 and pdp_ip0/ipv4 present returns the en0 IPv6 text, because en0
  // comes before pdp_ip0.
  for (const char* interface : {"utun0", "en0", "pdp_ip0"}) {
    for (const char* family : {first, second}) {
      const Value& found = (*addresses)[std::string(interface) + family];
      // description() gives the stored value's text.
      if (!found.isAbsent()) return found.description();
    }
  }
  return kNoAddress;
}

// ---- The second request pipeline

std::string VLNetworkManager::serverAddress(std::string_view path) {
  // Example: "Application/Photo" lower-cases to contain the marker and uses
  // ServerSecondBaseAddress, while "walker/history" uses ServerBaseAddress.
  const bool second = lowercase(path).find(kSecondServerMarker) != std::string::npos;
  std::string address =
      platform::Bundle::setting(second ? "ServerSecondBaseAddress" : "ServerBaseAddress").text();
  // A base that already ends in "/" gets no second one.
  if (!address.ends_with('/')) address += '/';
  address += path;
  // The whole joined address is escaped, base and path together.
  return platform::FormEncoding::percentEscapeUrl(address);
}

void VLNetworkManager::get(std::string_view path, Dictionary parameters, SuccessBlock success,
                           FailureBlock failure) {
  send("GET", std::string(path), std::move(parameters), std::move(success), std::move(failure),
       true);
}

void VLNetworkManager::put(std::string_view path, Dictionary parameters, SuccessBlock success,
                           FailureBlock failure) {
  send("PUT", std::string(path), std::move(parameters), std::move(success), std::move(failure),
       true);
}

void VLNetworkManager::DELETE(std::string_view path, Dictionary parameters, SuccessBlock success,
                              FailureBlock failure) {
  send("DELETE", std::string(path), std::move(parameters), std::move(success), std::move(failure),
       true);
}

void VLNetworkManager::post(std::string_view path, const std::string& mediaType,
                            Dictionary parameters, SuccessBlock success, FailureBlock failure) {
  // The content type is added to the shared session, so it stays accepted for every later request,
  // not just this post.
  sessionManager().addAcceptableContentType(mediaType);
  post(path, std::move(parameters), std::move(success), std::move(failure));
}

void VLNetworkManager::post(std::string_view path, Dictionary parameters, SuccessBlock success,
                            FailureBlock failure) {
  send("POST", std::string(path), std::move(parameters), std::move(success), std::move(failure),
       true);
}

void VLNetworkManager::send(std::string method, std::string path, Dictionary parameters,
                            SuccessBlock success, FailureBlock failure, bool mayLogIn) {
  // Only a path other than the login path with no stored token triggers a login; the login path
  // itself goes straight through.
  if (needAccessToken(path) && accessToken().empty()) {
    if (!mayLogIn) {
      // After one login attempt the request fails with no transport error rather than logging in
      // again.
      if (failure) failure(std::nullopt);
      return;
    }
    // The request goes again once the login has stored a token, without another login.
    auto retry = [method, path, parameters, success, failure](const Value&) {
      send(method, path, parameters, success, failure, false);
    };
    // The same failure handler receives a failed or refused login.
    requestAccessTokenOnSuccess(std::move(retry), failure);
    return;
  }
  // Every request carries the bundle's short version, and the token whenever one is stored, login
  // requests included.
  parameters.set("version", platform::Bundle::shortVersionString());
  const std::string token = accessToken();
  if (!token.empty()) parameters.set("token", token);
  sessionManager().request(std::move(method), serverAddress(path), std::move(parameters),
                           std::move(success), [failure](const TransportError& error) {
                             if (failure) failure(error);
                           });
}

std::string VLNetworkManager::accessToken() {
  return UserDefaults::standard().stringForKey("kAccessTokenKey");
}

bool VLNetworkManager::needAccessToken(std::string_view path) {
  return lowercase(path) != kLoginPath;
}

void VLNetworkManager::requestAccessTokenOnSuccess(SuccessBlock success, FailureBlock failure) {
  const UserDefaults& defaults = UserDefaults::standard();
  // Stored credentials that are empty are posted as they are.
  loginWithUserName(defaults.stringForKey("account_name"), defaults.stringForKey("password"),
                    std::move(success), std::move(failure));
}

void VLNetworkManager::loginWithUserName(const std::string& userName, const std::string& password,
                                         SuccessBlock success, FailureBlock failure) {
  // device_type is always "ios".
  Dictionary parameters{{"phone", userName}, {"password", password}, {"device_type", "ios"}};
  // Keeps copies of the credentials so they are stored only after the server accepts them.
  auto stored = [userName, password, success, failure](Value reply) {
    // The envelope's verdict alone: the entry point calls no closure when given none.
    if (!ResponseModel::initWithAttributes(reply, {}, {})) {
      if (failure) failure(std::nullopt);
      return;
    }
    UserDefaults& defaults = UserDefaults::standard();
    // Reached only after the envelope succeeds, so a refused login leaves the earlier stored
    // credentials untouched.
    defaults.setObject(userName, "account_name");
    defaults.setObject(password, "password");  // the credential store keeps it
    const Value& token = reply["data"]["walker"]["token"];
    // A missing or non-text token stores a null value, so accessToken() reads empty and a retried
    // send() fails instead of logging in again.
    defaults.setObject(token.isText() ? token : Value(), "kAccessTokenKey");
    defaults.synchronize();
    // When the login comes from send(), success is the retry closure.
    if (success) success(std::move(reply));
  };
  // post() adds the version, and any token already stored, to the login request too.
  post(kLoginPath, std::move(parameters), std::move(stored), std::move(failure));
}

std::optional<HttpSession::Task> VLNetworkManager::download(std::string_view /*path*/,
                                                            const Dictionary& /*parameters*/,
                                                            const SuccessBlock& /*success*/,
                                                            const FailureBlock& /*failure*/) {
  return std::nullopt;
}

std::optional<HttpSession::Task> VLNetworkManager::upload(std::string_view /*path*/,
                                                          const Dictionary& /*parameters*/,
                                                          const std::filesystem::path& /*file*/,
                                                          const SuccessBlock& /*success*/,
                                                          const FailureBlock& /*failure*/) {
  return std::nullopt;
}

std::vector<HttpSession::Task> VLNetworkManager::sessionTasks() {
  // The tasks the shared session currently holds.
  return sessionManager().tasks();
}
