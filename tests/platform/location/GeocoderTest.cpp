/*
 * Drives Geocoder through a FakeTransport on the fixture's main loop. Each test sets the service
 * address through a settings file, starts a reverse or forward lookup, answers request 0 by hand
 * and then runs the loop to see what the completion received. Outcome objects shared with the
 * completions record how often each completion was called and with what, so a test can check that
 * nothing arrives before the loop runs. The cases cover the request's shape, placemark parsing,
 * the mapping of each failure to an error code, the one-lookup-at-a-time rule and a geocoder
 * destroyed while its request is pending.
 */
#include "platform/location/Geocoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/net/FakeTransport.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace platform::location {
namespace {

// Holds what a completion last received. calls counts the calls, so a second delivery, or none at
// all, shows up.
struct Outcome {
  int calls = 0;
  std::vector<Placemark> placemarks;
  std::optional<LocationError> error;
};

// Two placemarks. The first has every field; the second has only some, with its postal code as a
// JSON number and an integer latitude, and the parser must accept both.
constexpr const char* kTwoPlacemarks = R"({"placemarks": [
  {"name": "测试地址", "thoroughfare": "南京东路", "subThoroughfare": "100号",
   "locality": "上海市", "subLocality": "黄浦区", "administrativeArea": "上海市",
   "country": "中国", "postalCode": "200001", "formattedAddress": "中国上海市黄浦区南京东路100号",
   "latitude": 31.2304, "longitude": 121.4737},
  {"name": "人民广场", "administrativeArea": "上海市", "postalCode": 200003,
   "latitude": 31, "longitude": 121.5}
]})";

class GeocoderTest : public support::MainLoopFixture {
 protected:
  // Every test starts with a configured service; a test can call useAddress again to replace it.
  void SetUp() override { useAddress("https://geocoder.test/v1/"); }

  // Writes a settings plist with the given GeocoderAddress into the temp folder, points
  // VARLO_SETTINGS_FILE at it and reloads the Bundle, so that later lookups use the new address.
  void useAddress(const std::string& address) {
    const auto settings = folder_.path() / "settings.plist";
    support::writeBytes(settings, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>GeocoderAddress</key><string>)" +
                                      address + "</string></dict></plist>");
    env_.set("VARLO_SETTINGS_FILE", settings.string());
    Bundle::reload();
  }

  // The completion holds its own shared_ptr to the outcome, so the record stays valid however long
  // the Geocoder keeps the completion.
  Geocoder::Completion record(std::shared_ptr<Outcome> outcome) {
    return [outcome](std::vector<Placemark> placemarks, std::optional<LocationError> error) {
      ++outcome->calls;
      outcome->placemarks = std::move(placemarks);
      outcome->error = std::move(error);
    };
  }

  // Starts a reverse lookup, by default at the coordinate of the first placemark in
  // kTwoPlacemarks, and returns the outcome to inspect after the loop runs.
  std::shared_ptr<Outcome> reverse(map::Coordinate at = {31.2304, 121.4737}) {
    auto outcome = std::make_shared<Outcome>();
    geocoder_->reverseGeocodeLocation(Location(at), record(outcome));
    return outcome;
  }

  support::TempFolder folder_;
  support::ScopedEnvironment env_;
  std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
  // Built from transport_, so it must be declared after it, because member order decides
  // construction order. It is a unique_ptr so that a test can destroy it while the transport still
  // holds its request.
  std::unique_ptr<Geocoder> geocoder_ = std::make_unique<Geocoder>(transport_);
};

TEST_F(GeocoderTest, ReverseGeocodingAsksTheServiceAndReadsItsPlacemarksInOrder) {
  const auto outcome = reverse();

  ASSERT_EQ(transport_->requests().size(), 1u);
  const FakeTransport::Request& request = transport_->requests()[0];
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.url, "https://geocoder.test/v1/reverse");
  EXPECT_EQ(request.form, (Dictionary{{"lat", "31.2304"}, {"lon", "121.4737"}}));
  // The lookup stays in flight until the transport answers.
  EXPECT_TRUE(geocoder_->isGeocoding());

  transport_->replyText(0, kTwoPlacemarks);
  // Answering does not call the completion at once; the result arrives on a later pass of the main
  // loop.
  EXPECT_EQ(outcome->calls, 0);
  loop_.runUntilIdle();

  ASSERT_EQ(outcome->calls, 1);
  EXPECT_FALSE(outcome->error.has_value());
  EXPECT_FALSE(geocoder_->isGeocoding());
  ASSERT_EQ(outcome->placemarks.size(), 2u);
  const Placemark& full = outcome->placemarks[0];
  // The address dictionary renames the service's fields: locality becomes City, administrativeArea
  // becomes State and postalCode becomes ZIP. formattedAddress is wrapped in a one-item list.
  EXPECT_EQ(full.addressDictionary(),
            (Dictionary{{"Name", "测试地址"},
                        {"Thoroughfare", "南京东路"},
                        {"SubThoroughfare", "100号"},
                        {"City", "上海市"},
                        {"SubLocality", "黄浦区"},
                        {"State", "上海市"},
                        {"Country", "中国"},
                        {"ZIP", "200001"},
                        {"FormattedAddressLines", List{"中国上海市黄浦区南京东路100号"}}}));
  EXPECT_EQ(full.location.coordinate(), (map::Coordinate{31.2304, 121.4737}));
  const Placemark& sparse = outcome->placemarks[1];
  EXPECT_EQ(sparse.name, "人民广场");
  // A field the service left out reads as empty text.
  EXPECT_TRUE(sparse.locality.empty());
  // The numeric postal code 200003 comes back as the text "200003".
  EXPECT_EQ(sparse.postalCode, "200003");
  EXPECT_EQ(sparse.location.coordinate(), (map::Coordinate{31.0, 121.5}));
}

TEST_F(GeocoderTest, ForwardGeocodingSendsTheTextAsItIs) {
  useAddress("https://geocoder.test/v1");  // a missing final slash is supplied
  auto outcome = std::make_shared<Outcome>();
  // The form holds the text unchanged, & and space included. Forward lookups go to search, while
  // reverse ones go to reverse.
  geocoder_->geocodeAddressString("上海市 南京东路&100号", record(outcome));

  ASSERT_EQ(transport_->requests().size(), 1u);
  EXPECT_EQ(transport_->requests()[0].url, "https://geocoder.test/v1/search");
  EXPECT_EQ(transport_->requests()[0].form, (Dictionary{{"q", "上海市 南京东路&100号"}}));
  transport_->replyText(0, kTwoPlacemarks);
  loop_.runUntilIdle();
  EXPECT_EQ(outcome->placemarks.size(), 2u);
}

// One way of answering request 0, and the error code that this answer must produce.
struct FailureCase {
  const char* name;
  std::function<void(FakeTransport&)> answer;
  LocationErrorCode code;
};

class GeocoderFailureTest : public GeocoderTest,
                            public ::testing::WithParamInterface<FailureCase> {};

// Whatever goes wrong, the completion runs exactly once, with an empty list and an error, and the
// geocoder is free again.
TEST_P(GeocoderFailureTest, GivesAnErrorAndNoPlacemark) {
  const auto outcome = reverse();
  GetParam().answer(*transport_);
  loop_.runUntilIdle();

  EXPECT_EQ(outcome->calls, 1);
  EXPECT_TRUE(outcome->placemarks.empty());
  ASSERT_TRUE(outcome->error.has_value());
  EXPECT_EQ(outcome->error->code(), GetParam().code);
  EXPECT_FALSE(geocoder_->isGeocoding());
}

std::function<void(FakeTransport&)> replying(const char* body) {
  // body points at a string literal, which outlives the lambda.
  return [body](FakeTransport& transport) { transport.replyText(0, body); };
}

std::function<void(FakeTransport&)> failing(TransportError::Kind kind, int status = 0) {
  return [kind, status](FakeTransport& transport) { transport.fail(0, {kind, status}); };
}

// Transport failures, bodies that are not a dictionary with a placemarks list, and placemarks
// lacking a numeric latitude and longitude all count as Network errors. Only a well-formed empty
// list gives GeocodeFoundNoResult.
INSTANTIATE_TEST_SUITE_P(
    Failures, GeocoderFailureTest,
    ::testing::Values(
        FailureCase{"Unreachable", failing(TransportError::Kind::Connection),
                    LocationErrorCode::Network},
        FailureCase{"ServerError", failing(TransportError::Kind::Status, 503),
                    LocationErrorCode::Network},
        FailureCase{"NotJson", replying("<html>busy</html>"), LocationErrorCode::Network},
        FailureCase{"NotADictionary", replying("[1, 2]"), LocationErrorCode::Network},
        FailureCase{"PlacemarksNotAList", replying(R"({"placemarks": "none"})"),
                    LocationErrorCode::Network},
        FailureCase{"PlacemarkWithoutCoordinate",
                    replying(R"({"placemarks": [{"name": "a", "latitude": 31}]})"),
                    LocationErrorCode::Network},
        FailureCase{"CoordinateAsText",
                    replying(R"({"placemarks": [{"latitude": "31", "longitude": "121"}]})"),
                    LocationErrorCode::Network},
        FailureCase{"NoPlace", replying(R"({"placemarks": []})"),
                    LocationErrorCode::GeocodeFoundNoResult}),
    [](const auto& test) { return std::string(test.param.name); });

// An empty address sends no request, yet the error still arrives on a later loop pass rather than
// inside reverseGeocodeLocation.
TEST_F(GeocoderTest, WithoutAServiceFailsLaterWithoutAsking) {
  useAddress("");
  const auto outcome = reverse();
  EXPECT_EQ(outcome->calls, 0);
  loop_.runUntilIdle();

  EXPECT_TRUE(transport_->requests().empty());
  ASSERT_EQ(outcome->calls, 1);
  EXPECT_EQ(outcome->error->code(), LocationErrorCode::Network);
  EXPECT_FALSE(geocoder_->isGeocoding());
}

// A Geocoder runs one lookup at a time. The second call sends nothing and fails with GeocoderBusy
// on the next pass, while the first keeps waiting for its answer.
TEST_F(GeocoderTest, ASecondRequestWhileOneIsInFlightFailsBusyAndLeavesTheFirstAlone) {
  const auto first = reverse();
  const auto second = reverse({39.9042, 116.4074});
  EXPECT_EQ(second->calls, 0);
  loop_.runUntilIdle();

  EXPECT_EQ(transport_->requests().size(), 1u);
  ASSERT_EQ(second->calls, 1);
  EXPECT_EQ(second->error->code(), LocationErrorCode::GeocoderBusy);
  EXPECT_EQ(first->calls, 0);
  EXPECT_TRUE(geocoder_->isGeocoding());

  transport_->replyText(0, kTwoPlacemarks);
  loop_.runUntilIdle();
  EXPECT_EQ(first->placemarks.size(), 2u);

  const auto third = reverse();  // free again
  // Once the first answer has been delivered, a new lookup sends a second request.
  EXPECT_EQ(transport_->requests().size(), 2u);
  EXPECT_EQ(third->calls, 0);
}

// Destroying the geocoder drops its pending completion, so the reply that comes afterwards reaches
// no one.
TEST_F(GeocoderTest, AGeocoderGoneBeforeTheAnswerDropsIt) {
  const auto asked = reverse();
  geocoder_->reverseGeocodeLocation(Location(), {});  // busy, with no completion to call
  geocoder_.reset();
  transport_->replyText(0, kTwoPlacemarks);
  loop_.runUntilIdle();
  EXPECT_EQ(asked->calls, 0);
}

}  // namespace
}  // namespace platform::location
