/*
 * Drives LocationManager through the shared LocationSource and the fixture's main loop, recording
 * what its delegate hears. Each test sets authorization and positions on the source, starts or
 * stops updates and runs the loop. Positions, failures and authorization changes reach delegates
 * only on a later pass, never inside the call that caused them. The cases pin the distance filter,
 * which measures from the last position delivered in the current run. They also pin how queued
 * calls are dropped on stop or destruction, the refusal rules and the authorization request
 * policy.
 */
#include "platform/location/LocationManager.h"

#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "tests/platform/location/LocationFixture.h"

namespace platform::location {
namespace {

constexpr map::Coordinate kBase{31.2304, 121.4737};
// The length of one degree of latitude on a sphere of radius 6,371,008.8 m, about 111,195 m. It is
// used both to place positions and to read them back.
constexpr double kMetresPerDegreeOfLatitude = 6'371'008.8 * std::numbers::pi / 180.0;

class LocationManagerTest : public LocationFixture {
 protected:
  // A fix `metres` due north of kBase.
  void moveNorth(double metres) {
    // Each call replaces the source's position; it is measured from kBase, not from the previous
    // move.
    source_.setPosition(kBase.latitude + metres / kMetresPerDegreeOfLatitude, kBase.longitude);
  }
  // How far north of kBase each delivered fix is, to the metre.
  std::vector<double> deliveredNorth() const {
    std::vector<double> metres;
    for (const Location& fix : delegate_->fixes) {
      // Rounding to whole metres hides the floating-point error of the round trip through degrees.
      metres.push_back(
          std::round((fix.coordinate().latitude - kBase.latitude) * kMetresPerDegreeOfLatitude));
    }
    return metres;
  }
};

TEST_F(LocationManagerTest, FixArrivesOnALaterPassOfTheMainQueue) {
  allow();
  manager_.startUpdatingLocation();
  source_.setPosition(kBase.latitude, kBase.longitude);
  // setPosition only queues the delivery; nothing reaches the delegate until the loop runs.
  EXPECT_TRUE(delegate_->updates.empty());

  loop_.runUntilIdle();

  ASSERT_EQ(delegate_->updates.size(), 1u);
  ASSERT_EQ(delegate_->updates[0].size(), 1u);
  const Location& fix = delegate_->updates[0][0];
  EXPECT_EQ(fix.coordinate(), kBase);
  // The delivered location carries the source's fixed accuracy and the ManualClock's time, which
  // has not moved from kStart.
  EXPECT_EQ(fix.horizontalAccuracy(), LocationSource::kFixAccuracyMeters);
  EXPECT_EQ(fix.timestamp(), kStart);
  EXPECT_EQ(manager_.location(), fix);
}

struct FilterCase {
  const char* name;
  double filter;
  std::vector<double> moves;  // metres north of the base, in order
  std::vector<double> delivered;
};

class DistanceFilterTest : public LocationManagerTest,
                           public ::testing::WithParamInterface<FilterCase> {};

TEST_P(DistanceFilterTest, DeliversOnlyFixesFarEnoughFromTheLastDelivered) {
  allow();
  manager_.setDistanceFilter(GetParam().filter);
  manager_.startUpdatingLocation();
  for (double metres : GetParam().moves) moveNorth(metres);
  loop_.runUntilIdle();
  EXPECT_EQ(deliveredNorth(), GetParam().delivered);
}

// With a 200 m filter: 0 is delivered, while 150 and 199 are not. 260 is delivered. 300 and 459
// are within 200 of 260, so they are dropped, and 461 is 201 away, so it is delivered. Distances
// count from the last delivered position, not the last one seen.
INSTANTIATE_TEST_SUITE_P(
    Filters, DistanceFilterTest,
    ::testing::Values(
        FilterCase{"TwoHundredMetres", 200.0, {0, 150, 199, 260, 300, 459, 461}, {0, 260, 461}},
        // Each step is short, but they add up from the last fix delivered.
        FilterCase{"CreepingFixesAddUp", 200.0, {0, 150, 300, 450}, {0, 300}},
        FilterCase{"NoneDeliversEveryFix", kDistanceFilterNone, {0, 0, 10}, {0, 0, 10}}),
    [](const auto& test) { return std::string(test.param.name); });

// The new run delivers the known position even though it is 0 m from what the previous run
// delivered, so the filter starts over with each run.
TEST_F(LocationManagerTest, StartingDeliversTheLastKnownFixAndFiltersAfresh) {
  allow();
  manager_.setDistanceFilter(200.0);
  source_.setPosition(kBase.latitude, kBase.longitude);
  manager_.startUpdatingLocation();
  loop_.runUntilIdle();
  manager_.stopUpdatingLocation();
  manager_.startUpdatingLocation();  // the same place again: a new run delivers it anyway
  loop_.runUntilIdle();
  EXPECT_EQ(deliveredNorth(), (std::vector<double>{0, 0}));
}

// Repeated starts while already updating neither deliver the known position again nor reset the
// filter. 150 m is still measured from 0 and dropped, while 300 m goes through.
TEST_F(LocationManagerTest, StartingWhileUpdatingDeliversNothingAndKeepsFiltering) {
  allow();
  manager_.setDistanceFilter(200.0);
  source_.setPosition(kBase.latitude, kBase.longitude);
  manager_.startUpdatingLocation();
  loop_.runUntilIdle();
  for (int i = 0; i < 6; ++i) {  // the report and the poll start updates again and again
    manager_.startUpdatingLocation();
    loop_.runUntilIdle();
  }
  moveNorth(150);
  manager_.startUpdatingLocation();
  loop_.runUntilIdle();
  moveNorth(300);
  loop_.runUntilIdle();
  EXPECT_EQ(deliveredNorth(), (std::vector<double>{0, 300}));
}

// With services off, only the first start reports the Denied failure; further starts add none.
TEST_F(LocationManagerTest, StartingWhileUpdatingReportsNoFurtherRefusal) {
  source_.setServicesEnabled(false);
  for (int i = 0; i < 3; ++i) {
    manager_.startUpdatingLocation();
    loop_.runUntilIdle();
  }
  EXPECT_EQ(delegate_->failures.size(), 1U);
}

// Positions queued before stopUpdatingLocation are dropped even though the loop has not run yet,
// and a move after the stop goes nowhere.
TEST_F(LocationManagerTest, StoppingDropsTheFixesQueuedBeforeIt) {
  allow();
  manager_.startUpdatingLocation();
  moveNorth(0);
  manager_.stopUpdatingLocation();
  moveNorth(500);
  loop_.runUntilIdle();
  EXPECT_TRUE(delegate_->fixes.empty());

  manager_.startUpdatingLocation();
  moveNorth(600);  // queued in this run
  manager_.stopUpdatingLocation();
  manager_.startUpdatingLocation();  // a new run: the queued fix goes, the known one comes anew
  loop_.runUntilIdle();
  // Only one 600 arrives: the delivery queued in the stopped run is dropped, and the restart
  // delivers the known position once.
  EXPECT_EQ(deliveredNorth(), std::vector<double>{600});
}

// A failure reaches only managers that are updating, on a later loop pass. It does not end the
// run, so the next position is still delivered.
TEST_F(LocationManagerTest, FailureIsDeliveredLaterAndUpdatesGoOn) {
  allow();
  LocationManager notUpdating;
  const auto idleDelegate = std::make_shared<RecordingDelegate>();
  notUpdating.setDelegate(idleDelegate);
  manager_.startUpdatingLocation();
  const LocationError error(LocationErrorCode::LocationUnknown, "no satellites");

  source_.fail(error);
  EXPECT_TRUE(delegate_->failures.empty());
  loop_.runUntilIdle();
  EXPECT_EQ(delegate_->failures, std::vector<LocationError>{error});
  EXPECT_TRUE(idleDelegate->failures.empty());

  moveNorth(0);
  loop_.runUntilIdle();
  EXPECT_EQ(delegate_->fixes.size(), 1u);
}

struct NotAllowedCase {
  const char* name;
  bool servicesEnabled;
  AuthorizationStatus status;
  bool failsDenied;
};

class NotAllowedTest : public LocationManagerTest,
                       public ::testing::WithParamInterface<NotAllowedCase> {};

// Services off, Denied and Restricted each give a Denied failure. NotDetermined gives neither a
// position nor a failure. In every case location() stays empty.
TEST_P(NotAllowedTest, GivesNoFixAndReportsDeniedWhenRefused) {
  source_.setServicesEnabled(GetParam().servicesEnabled);
  source_.setAuthorization(GetParam().status);
  EXPECT_EQ(LocationManager::locationServicesEnabled(), GetParam().servicesEnabled);
  EXPECT_EQ(LocationManager::authorizationStatus(), GetParam().status);

  manager_.startUpdatingLocation();
  moveNorth(0);
  loop_.runUntilIdle();

  EXPECT_TRUE(delegate_->fixes.empty());
  EXPECT_FALSE(manager_.location().has_value());
  ASSERT_EQ(delegate_->failures.size(), GetParam().failsDenied ? 1u : 0u);
  if (GetParam().failsDenied) {
    EXPECT_EQ(delegate_->failures[0].code(), LocationErrorCode::Denied);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, NotAllowedTest,
    ::testing::Values(
        NotAllowedCase{"ServicesOff", false, AuthorizationStatus::AuthorizedAlways, true},
        NotAllowedCase{"Denied", true, AuthorizationStatus::Denied, true},
        NotAllowedCase{"Restricted", true, AuthorizationStatus::Restricted, true},
        NotAllowedCase{"NotAskedYet", true, AuthorizationStatus::NotDetermined, false}),
    [](const auto& test) { return std::string(test.param.name); });

struct RequestCase {
  const char* name;
  AuthorizationStatus before;
  AuthorizationStatus answer;
  AuthorizationStatus after;
};

class AuthorizationRequestTest : public LocationManagerTest,
                                 public ::testing::WithParamInterface<RequestCase> {};

// The source's answer is applied only when the status is NotDetermined, yet every request is
// counted. A change is reported to the delegates of every manager, not just the one that asked, on
// a later pass; when nothing changes, no delegate is called.
TEST_P(AuthorizationRequestTest, IsAnsweredByThePolicyOnlyWhenNotYetDetermined) {
  LocationManager other;
  const auto otherDelegate = std::make_shared<RecordingDelegate>();
  other.setDelegate(otherDelegate);
  source_.setAuthorization(GetParam().before);
  source_.setAuthorizationAnswer(GetParam().answer);
  // Running the loop and clearing the lists discards notices caused by setting up the status, so
  // only the request's effect is checked.
  loop_.runUntilIdle();
  delegate_->statuses.clear();
  otherDelegate->statuses.clear();

  manager_.requestAlwaysAuthorization();
  EXPECT_TRUE(delegate_->statuses.empty());
  loop_.runUntilIdle();

  EXPECT_EQ(LocationManager::authorizationStatus(), GetParam().after);
  EXPECT_EQ(source_.alwaysAuthorizationRequests(), 1);
  const std::vector<AuthorizationStatus> heard = GetParam().before == GetParam().after
                                                     ? std::vector<AuthorizationStatus>{}
                                                     : std::vector{GetParam().after};
  EXPECT_EQ(delegate_->statuses, heard);
  EXPECT_EQ(otherDelegate->statuses, heard);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, AuthorizationRequestTest,
    ::testing::Values(RequestCase{"Granted", AuthorizationStatus::NotDetermined,
                                  AuthorizationStatus::AuthorizedAlways,
                                  AuthorizationStatus::AuthorizedAlways},
                      RequestCase{"Refused", AuthorizationStatus::NotDetermined,
                                  AuthorizationStatus::Denied, AuthorizationStatus::Denied},
                      RequestCase{"AlreadyDenied", AuthorizationStatus::Denied,
                                  AuthorizationStatus::AuthorizedAlways,
                                  AuthorizationStatus::Denied},
                      RequestCase{"AlreadyWhenInUse", AuthorizationStatus::AuthorizedWhenInUse,
                                  AuthorizationStatus::AuthorizedAlways,
                                  AuthorizationStatus::AuthorizedWhenInUse}),
    [](const auto& test) { return std::string(test.param.name); });

// Updates started while the status is NotDetermined deliver nothing. Once the request grants
// AuthorizedAlways, the run delivers the position the source already knew.
TEST_F(LocationManagerTest, UpdatesStartedBeforeTheAnswerBringTheKnownFixOnceGranted) {
  manager_.startUpdatingLocation();
  moveNorth(0);
  loop_.runUntilIdle();
  EXPECT_TRUE(delegate_->fixes.empty());

  manager_.requestAlwaysAuthorization();
  loop_.runUntilIdle();

  EXPECT_EQ(delegate_->statuses,
            std::vector<AuthorizationStatus>{AuthorizationStatus::AuthorizedAlways});
  EXPECT_EQ(deliveredNorth(), std::vector<double>{0});
}

// location() is the source's last position while locating is allowed, whether or not this manager
// is updating. It is empty once services are off.
TEST_F(LocationManagerTest, LocationIsTheDevicesLastFixWhileLocatingIsAllowed) {
  allow();
  EXPECT_FALSE(manager_.location().has_value());
  moveNorth(100);  // not updating: the device knows the fix all the same
  ASSERT_TRUE(manager_.location().has_value());
  EXPECT_EQ(std::round((manager_.location()->coordinate().latitude - kBase.latitude) *
                       kMetresPerDegreeOfLatitude),
            100);
  source_.setServicesEnabled(false);
  EXPECT_FALSE(manager_.location().has_value());
}

// A position and a failure are queued for both managers. Then one manager is destroyed and the
// other loses its delegate, and neither queued call reaches the recording delegate.
TEST_F(LocationManagerTest, QueuedCallsForAGoneManagerOrDelegateAreDropped) {
  allow();
  auto gone = std::make_unique<LocationManager>();
  gone->setDelegate(delegate_);
  gone->startUpdatingLocation();
  manager_.startUpdatingLocation();
  moveNorth(0);
  source_.fail(LocationError(LocationErrorCode::LocationUnknown));
  gone.reset();
  manager_.setDelegate({});

  loop_.runUntilIdle();

  EXPECT_TRUE(delegate_->fixes.empty());
  EXPECT_TRUE(delegate_->failures.empty());
}

}  // namespace
}  // namespace platform::location
