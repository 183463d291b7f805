// LocationTestSupport: the fixture of the location-manager tests and a recorder of the location
// notifications. The fixture runs the main loop on a manual clock with settings whose geocoding
// service is on the loopback address, so no geocoding request can leave the machine; geocoders
// under test use a FakeTransport.
//
//   TEST_F(LocationManagerTest, Posts) {
//     LocationNotifications posted;
//     manager_->didUpdateLocations(manager_->locationManager(), {fix});
//     EXPECT_EQ(posted.updates.size(), 1u);
//   }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/location/VLBaseLocationManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/location/LocationSource.h"
#include "platform/net/FakeTransport.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "tests/support/CaseName.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace app::test {

using platform::location::Location;
using platform::location::LocationError;
using platform::location::LocationErrorCode;

using support::CaseName;

// What a geocoding closure received, and how often it was called.
struct GeocodeOutcome {
  int calls = 0;
  GeocodeResults results;
  std::optional<platform::location::LocationError> error;
};

inline VLBaseLocationManager::GeocodeBlock recordInto(GeocodeOutcome& outcome) {
  return
      [&outcome](GeocodeResults results, std::optional<platform::location::LocationError> error) {
        ++outcome.calls;
        outcome.results = std::move(results);
        outcome.error = std::move(error);
      };
}

// What the managers posted, in order.
class LocationNotifications final {
 public:
  LocationNotifications() {
    auto& center = platform::NotificationCenter::defaultCenter();
    updated_ = center.addObserver(kNotificationCurrentLocationUpdated,
                                  [this](const platform::Notification& n) { takeUpdate(n); });
    failed_ = center.addObserver(
        kNotificationCurrentLocationFailed, [this](const platform::Notification& n) {
          const auto error = n.userInfo[kLocationFailedInfoKey].objectAs<LocationError>();
          ASSERT_NE(error, nullptr);
          failures.push_back(*error);
        });
  }
  LocationNotifications(const LocationNotifications&) = delete;
  LocationNotifications& operator=(const LocationNotifications&) = delete;

  std::vector<std::vector<Location>> updates;  // one list per notification
  std::vector<LocationError> failures;

 private:
  void takeUpdate(const platform::Notification& n) {
    const platform::Value& list = n.userInfo[kLocationUpdatedInfoKey];
    ASSERT_TRUE(list.isList());
    std::vector<Location>& locations = updates.emplace_back();
    for (const platform::Value& entry : list.list()) {
      const auto location = entry.objectAs<Location>();
      ASSERT_NE(location, nullptr);
      locations.push_back(*location);
    }
  }

  platform::ObserverToken updated_;
  platform::ObserverToken failed_;
};

class LocationManagerFixture : public support::MainLoopFixture {
 protected:
  void SetUp() override { useSettings(""); }

  // Settings with the loopback geocoding service and the extra entries (plist <key>s and values).
  void useSettings(const std::string& entries) {
    const auto settings = folder_.path() / "settings.plist";
    support::writeBytes(settings, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>GeocoderAddress</key><string>http://127.0.0.1:9/</string>)" +
                                      entries + "</dict></plist>");
    env_.set("VARLO_SETTINGS_FILE", settings.string());
    platform::Bundle::reload();
  }

  // Locating allowed, as after the user said yes.
  void allow() {
    source_.setAuthorization(platform::location::AuthorizationStatus::AuthorizedAlways);
  }

  static std::vector<std::shared_ptr<platform::ui::AlertView>> alerts() {
    return platform::ui::AlertView::visibleAlerts();
  }

  support::TempFolder folder_;
  support::ScopedEnvironment env_;
  platform::location::LocationSource& source_ = platform::location::LocationSource::shared();
  std::shared_ptr<platform::FakeTransport> transport_ = std::make_shared<platform::FakeTransport>();
};

}  // namespace app::test
