/*
 * Builds the store lookup request and reads the store's answer. Both lookup() and
 * storePageAddress() read the "AppStoreLookupAddress" setting again on each call. latestRelease()
 * is the only parser of the reply, and lookup's callback uses it to decide whether the completion
 * runs.
 */
#include "platform/services/AppStoreLookup.h"

#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/net/FormEncoding.h"

namespace platform::services {
namespace {

std::string lookupSetting() {
  return Bundle::setting("AppStoreLookupAddress").text();
}

// The host of "scheme://host/path"; empty when the address has none.
std::string_view hostOf(std::string_view address) {
  const std::size_t schemeEnd = address.find("://");
  // An address without "://", such as "store/lookup", has no host here.
  if (schemeEnd == std::string_view::npos) return {};
  const std::string_view rest = address.substr(schemeEnd + 3);
  return rest.substr(0, rest.find_first_of("/?#"));
}

}  // namespace

void AppStoreLookup::lookup(HttpSession& session, std::string_view storeId, Completion completion) {
  const std::string address = lookupSetting();
  // Returns without sending and without calling the completion, so the caller gets no signal.
  if (address.empty() || storeId.empty()) return;
  // The id is percent-encoded and appended after "?", so the setting's address should carry no
  // query of its own.
  session.request("POST", address + "?id=" + FormEncoding::percentEncode(storeId), {},
                  [completion = std::move(completion)](Value reply) {
                    // A missing completion or an unusable reply ends silently; no error is passed
                    // on.
                    if (auto release = latestRelease(reply); release && completion)
                      completion(*release);
                  },
                  {});
}

std::optional<AppStoreLookup::Release> AppStoreLookup::latestRelease(const Value& reply) {
  const Value& results = reply["results"];
  if (!results.isList() || results.list().empty()) return std::nullopt;
  const Value& entry = results.list().front();
  const Value& version = entry["version"];
  // The version must be non-empty text; missing or non-text release notes become an empty text
  // rather than a refusal.
  if (!entry.isDictionary() || !version.isText() || version.text().empty()) return std::nullopt;
  const Value& notes = entry["releaseNotes"];
  return Release{version.text(), notes.isText() ? notes.text() : std::string()};
}

std::string AppStoreLookup::storePageAddress(std::string_view storeId) {
  const std::string address = lookupSetting();
  const std::string_view host = hostOf(address);
  if (host.empty()) return {};
  return "itms-apps://" + std::string(host) + "/app/id" + FormEncoding::percentEncode(storeId);
}

}  // namespace platform::services
