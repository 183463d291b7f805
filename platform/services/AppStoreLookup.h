// AppStoreLookup: asks the app store for the current release of an application by its store id,
// and gives the address of the application's page in the store application.
//
//   AppStoreLookup::lookup(session, storeId, [](const AppStoreLookup::Release& release) {
//     if (newer(release.version)) offer(release, AppStoreLookup::storePageAddress(storeId));
//   });
//
// The lookup is a POST without parameters to the address in the "AppStoreLookupAddress" setting
// with the query "id"; the store answers {"resultCount": n, "results": [{"version": "1.2",
// "releaseNotes": "...", ...}, ...]}, the application's entry first. The store page is an
// "itms-apps" address on the lookup's host. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/services/HttpSession.h"

namespace platform::services {

class AppStoreLookup final {
 public:
  struct Release {
    std::string version;
    std::string releaseNotes;
  };
  using Completion = std::function<void(const Release& release)>;

  AppStoreLookup() = delete;

  // The completion runs only when the store names a release: a failed request, or a reply whose
  // "results" is not a list led by a dictionary with a non-empty text "version", is dropped. An
  // empty store id or lookup setting sends nothing.
  static void lookup(HttpSession& session, std::string_view storeId, Completion completion);

  // The first entry of the reply's "results", when the reply has the shape above.
  static std::optional<Release> latestRelease(const Value& reply);

  // "itms-apps://<the lookup's host>/app/id<storeId>"; empty without a lookup setting.
  static std::string storePageAddress(std::string_view storeId);
};

}  // namespace platform::services
