#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/location/Geocoder.h"
#include "tests/support/ScopedSettings.h"
#include "tools/standin-server/GeocodingReplies.h"
#include "tools/standin-server/StandinServer.h"

namespace platform::location {
namespace {

constexpr TimeInterval kWaitSeconds = 15.0;

struct Outcome {
  bool done = false;
  std::vector<Placemark> placemarks;
  std::optional<LocationError> error;
};

// The geocoder, on the real transport, against the stand-in server's geocoding paths.
class GeocoderServiceTest : public ::testing::Test {
 protected:
  // The completion holds its own reference to the outcome, so a completion that comes late still
  // writes into live memory.
  Geocoder::Completion record(std::shared_ptr<Outcome> outcome) {
    return [outcome](std::vector<Placemark> placemarks, std::optional<LocationError> error) {
      *outcome = {true, std::move(placemarks), std::move(error)};
    };
  }
  Outcome wait(const std::shared_ptr<Outcome>& outcome) {
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return outcome->done; }, kWaitSeconds));
    return *outcome;
  }
  Outcome reverse(map::Coordinate at) {
    auto outcome = std::make_shared<Outcome>();
    geocoder_.reverseGeocodeLocation(Location(at), record(outcome));
    return wait(outcome);
  }
  Outcome search(const std::string& text) {
    auto outcome = std::make_shared<Outcome>();
    geocoder_.geocodeAddressString(text, record(outcome));
    return wait(outcome);
  }

  standin::StandinServer server_;
  // Members are built in order of declaration. The server exists before settings_ reads its base
  // URL, and settings_ is in place before geocoder_ is constructed.
  support::ScopedSettings settings_{{{"GeocoderAddress", server_.baseUrl() + "geocoder/"}}};
  Geocoder geocoder_;
};

TEST_F(GeocoderServiceTest, ReverseGeocodingFindsTheNearestCityOfTheStandinTable) {
  // The table yields one placemark. The reply keeps the coordinate that was asked for rather than
  // the city's own position.
  const Outcome outcome = reverse({39.95, 116.30});

  ASSERT_FALSE(outcome.error.has_value()) << *outcome.error;
  ASSERT_EQ(outcome.placemarks.size(), 1u);
  const Placemark& place = outcome.placemarks[0];
  EXPECT_EQ(place.name, "测试地址");
  EXPECT_EQ(place.locality, "北京市");
  EXPECT_EQ(place.location.coordinate(), (map::Coordinate{39.95, 116.30}));
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/geocoder/reverse");
  // The coordinate goes out as short decimal text, so 116.30 is sent as "116.3".
  EXPECT_EQ(requests[0].form, (Dictionary{{"lat", "39.95"}, {"lon", "116.3"}}));
}

TEST_F(GeocoderServiceTest, SearchFindsTheCityTheTextNamesOrNothing) {
  const Outcome found = search("深圳 福田区 测试路1号");
  ASSERT_EQ(found.placemarks.size(), 1u);
  EXPECT_EQ(found.placemarks[0].locality, "深圳市");
  EXPECT_EQ(found.placemarks[0].administrativeArea, "广东省");
  EXPECT_EQ(found.placemarks[0].location.coordinate(), (map::Coordinate{22.5431, 114.0579}));

  // Text naming no city in the table gives no placemarks and the GeocodeFoundNoResult code, not an
  // empty success.
  const Outcome unknown = search("火星基地");
  EXPECT_TRUE(unknown.placemarks.empty());
  ASSERT_TRUE(unknown.error.has_value());
  EXPECT_EQ(unknown.error->code(), LocationErrorCode::GeocodeFoundNoResult);
}

TEST_F(GeocoderServiceTest, AScriptedReplyTakesPrecedenceOverTheDefault) {
  server_.script("/geocoder/reverse",
                 {200, "application/json",
                  R"({"placemarks":[{"name":"脚本地址","latitude":1.5,"longitude":2.5}]})"});
  const Outcome scripted = reverse({31.2304, 121.4737});
  ASSERT_EQ(scripted.placemarks.size(), 1u);
  EXPECT_EQ(scripted.placemarks[0].name, "脚本地址");

  // A 503 reply with an HTML body ends as a Network error, the same code as when no server is
  // listening.
  server_.script("/geocoder/reverse", {503, "text/html", "down"});
  const Outcome failed = reverse({31.2304, 121.4737});
  ASSERT_TRUE(failed.error.has_value());
  EXPECT_EQ(failed.error->code(), LocationErrorCode::Network);
}

TEST_F(GeocoderServiceTest, NoServiceListeningIsANetworkError) {
  // Once the server is stopped, the geocoder's request finds nothing listening on the port.
  server_.stop();
  const Outcome outcome = reverse({31.2304, 121.4737});
  EXPECT_TRUE(outcome.placemarks.empty());
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->code(), LocationErrorCode::Network);
}

TEST(GeocodingRepliesTest, AnswersOnlyTheGeocoderPathsAndRefusesAReverseWithoutCoordinates) {
  // A path outside the geocoder gets no answer at all, shown as an empty optional.
  EXPECT_FALSE(standin::GeocodingReplies::answer("/walker/login", {}).has_value());
  const auto noCoordinates =
      standin::GeocodingReplies::answer("/geocoder/reverse", {{"lat", "31.2"}, {"lon", "east"}});
  ASSERT_TRUE(noCoordinates.has_value());
  EXPECT_EQ(noCoordinates->status, 400);
}

}  // namespace
}  // namespace platform::location
