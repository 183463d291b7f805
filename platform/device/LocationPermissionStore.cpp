/*
 * Keeps the location source's authorization between starts as one word in a file, translating
 * between words and statuses through kAnswers in both directions.
 */
#include "platform/device/LocationPermissionStore.h"

#include <array>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/location/LocationSource.h"

namespace platform::device {

using location::AuthorizationStatus;
using location::LocationSource;

namespace {

// The answers as the file writes them; "allow" and "deny" as the location command says them.
constexpr std::array<std::pair<std::string_view, AuthorizationStatus>, 4> kAnswers{{
    {"allow", AuthorizationStatus::AuthorizedAlways},
    {"allow-when-in-use", AuthorizationStatus::AuthorizedWhenInUse},
    {"deny", AuthorizationStatus::Denied},
    {"restricted", AuthorizationStatus::Restricted},
}};

}  // namespace

void LocationPermissionStore::restore() const {
  std::ifstream file(file_);
  std::string stored;
  // A missing or empty file, or a word not in kAnswers, leaves the source's authorization
  // untouched.
  if (!(file >> stored)) return;
  for (const auto& [word, status] : kAnswers) {
    if (word == stored) return LocationSource::shared().setAuthorization(status);
  }
}

void LocationPermissionStore::save() const {
  const AuthorizationStatus status = LocationSource::shared().authorization();
  for (const auto& [word, answer] : kAnswers) {
    // A status absent from kAnswers writes nothing, so the file keeps any earlier answer; the
    // statuses are distinct, so at most one write truncates and rewrites the file.
    if (answer == status) std::ofstream(file_) << word << '\n';
  }
}

}  // namespace platform::device
