// LocationFixture: a location test on the main run loop's ManualClock with a fresh
// LocationSource, and a delegate that records what its manager tells it.
//
//   TEST_F(LocationFixture, Delivers) {
//     manager_.startUpdatingLocation();
//     source_.setPosition(31.23, 121.47);
//     loop_.runUntilIdle();
//     EXPECT_EQ(delegate_->fixes.size(), 1u);
//   }
#pragma once

#include <memory>
#include <vector>

#include "platform/location/LocationManager.h"
#include "platform/location/LocationSource.h"
#include "tests/support/MainLoopFixture.h"

namespace platform::location {

class RecordingDelegate final : public LocationManagerDelegate {
 public:
  void didUpdateLocations(LocationManager&, const std::vector<Location>& locations) override {
    updates.push_back(locations);
    fixes.insert(fixes.end(), locations.begin(), locations.end());
  }
  void didFailWithError(LocationManager&, const LocationError& error) override {
    failures.push_back(error);
  }
  void didChangeAuthorizationStatus(LocationManager&, AuthorizationStatus status) override {
    statuses.push_back(status);
  }

  std::vector<std::vector<Location>> updates;  // one entry per call
  std::vector<Location> fixes;                 // every fix of every call, in order
  std::vector<LocationError> failures;
  std::vector<AuthorizationStatus> statuses;
};

class LocationFixture : public support::MainLoopFixture {
 protected:
  void SetUp() override { manager_.setDelegate(delegate_); }

  // Locating allowed, as after the user said yes.
  void allow() { source_.setAuthorization(AuthorizationStatus::AuthorizedAlways); }

  LocationSource& source_ = LocationSource::shared();
  std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
  LocationManager manager_;
};

}  // namespace platform::location
