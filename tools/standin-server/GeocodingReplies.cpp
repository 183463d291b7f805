/*
 * Answers the two geocoder paths from a fixed table of cities, and answer returns none for any
 * other path. Reverse lookup parses "lat" and "lon" strictly and picks the table row nearest to
 * the point. Search picks the first row whose short name occurs in "q". Both wrap their results in
 * a "placemarks" list of placemarks built from that row's names.
 */
#include "tools/standin-server/GeocodingReplies.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

namespace standin::GeocodingReplies {
namespace {

struct City {
  const char* shortName;  // what a search text names the city by
  const char* locality;
  const char* subLocality;
  const char* administrativeArea;
  const char* postalCode;
  double latitude;
  double longitude;
};

constexpr City kCities[] = {
    {"上海", "上海市", "黄浦区", "上海市", "200001", 31.2304, 121.4737},
    {"北京", "北京市", "东城区", "北京市", "100010", 39.9042, 116.4074},
    {"广州", "广州市", "越秀区", "广东省", "510030", 23.1291, 113.2644},
    {"深圳", "深圳市", "福田区", "广东省", "518048", 22.5431, 114.0579},
};

constexpr const char* kName = "测试地址";
constexpr const char* kThoroughfare = "测试路";
constexpr const char* kSubThoroughfare = "1号";

// A whole-text number; the query's texts are what the client sent.
std::optional<double> number(const platform::Value& value) {
  const std::string& text = value.text();
  double parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // Rejects empty text, a failed parse, and trailing characters: "31.2x" yields none, though
  // from_chars read "31.2".
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return parsed;
}

platform::Value placemark(const City& city, double latitude, double longitude) {
  return platform::Dictionary{
      {"name", kName},
      {"thoroughfare", kThoroughfare},
      {"subThoroughfare", kSubThoroughfare},
      {"locality", city.locality},
      {"subLocality", city.subLocality},
      {"administrativeArea", city.administrativeArea},
      {"country", "中国"},
      {"postalCode", city.postalCode},
      {"formattedAddress",
       std::string("中国") + city.locality + city.subLocality + kThoroughfare + kSubThoroughfare},
      {"latitude", latitude},
      {"longitude", longitude},
  };
}

ScriptedReply placemarks(platform::List found) {
  return ScriptedReply::json(platform::Dictionary{{"placemarks", std::move(found)}});
}

ScriptedReply reverse(const platform::Dictionary& form) {
  const auto latitude = number(form["lat"]);
  const auto longitude = number(form["lon"]);
  // A missing or unreadable coordinate answers 400 with an empty body.
  if (!latitude || !longitude) return {400, "application/json", ""};
  // This is plain squared distance in degrees, not distance on the globe. For lat 31 and lon 121,
  // the first row gives about 0.0531 + 0.2244 = 0.2775 and wins.
  const auto squaredDegrees = [&](const City& city) {
    const double dLat = city.latitude - *latitude;
    const double dLon = city.longitude - *longitude;
    return dLat * dLat + dLon * dLon;
  };
  // The table is never empty, so the dereference is valid. On a tie, min_element keeps the earlier
  // row.
  const City& nearest = *std::ranges::min_element(kCities, {}, squaredDegrees);
  // The placemark keeps the requested coordinates but takes the nearest row's names.
  return placemarks({placemark(nearest, *latitude, *longitude)});
}

ScriptedReply search(const platform::Dictionary& form) {
  const std::string& query = form["q"].text();
  const auto named = std::ranges::find_if(kCities, [&query](const City& city) {
    // A substring match: the first row in table order whose short name appears anywhere in the
    // query wins.
    return query.find(city.shortName) != std::string::npos;
  });
  // A query naming no city answers 200 with an empty "placemarks" list, not an error.
  if (named == std::end(kCities)) return placemarks({});
  // Unlike reverse, the placemark carries the city row's own coordinates.
  return placemarks({placemark(*named, named->latitude, named->longitude)});
}

}  // namespace

std::optional<ScriptedReply> answer(std::string_view path, const platform::Dictionary& form) {
  if (path == "/geocoder/reverse") return reverse(form);
  if (path == "/geocoder/search") return search(form);
  return std::nullopt;
}

}  // namespace standin::GeocodingReplies
