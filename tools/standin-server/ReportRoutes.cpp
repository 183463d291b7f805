/*
 * Handles the driver's location report and a scenario's later check of it. report() checks the
 * signed-in driver and his coordinates, then writes the report into DispatchState::lastReports
 * under his id and copies the position into his walker record. expectReport() reads that entry
 * back by "walker_id" and lets mismatch() compare it with the form, using numberOf() for the
 * coordinates and metersBetween() for the distance tolerance. The two routes share only the
 * DispatchState they are handed, so a check sees the latest report made before it.
 */
#include "tools/standin-server/ReportRoutes.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

using platform::Dictionary;
using platform::Value;

namespace standin {
namespace {

// The mean Earth radius in metres; every distance metersBetween returns scales linearly with it.
constexpr double kEarthRadiusMeters = 6'371'008.8;
constexpr double kDefaultWithinMeters = 1000;
// Sent both for a report that differs and for a given "walker_id" with nothing recorded; 400 is
// kept for a form with no "walker_id" at all.
constexpr int kMismatchStatus = 409;
constexpr int kBadRequestStatus = 400;

double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// Both refusals return before anything is written, so a bad report leaves the previous one in
// place.
ScriptedReply report(DispatchState& state, const Dictionary& form) {
  Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  const std::optional<double> latitude = numberOf(form["latitude"]);
  const std::optional<double> longitude = numberOf(form["longitude"]);
  if (!latitude || !longitude) return refusal(kBadPosition);
  // insert_or_assign keeps only the latest report per driver; "time" and "order_id" are stored as
  // text, as textOf reads them.
  state.lastReports.insert_or_assign(driver->id(),
                                     Dictionary{{"latitude", *latitude},
                                                {"longitude", *longitude},
                                                {"time", textOf(form["time"])},
                                                {"order_id", textOf(form["order_id"])}});
  // The walker record gets the position too, so routes that read the driver's record see where he
  // last was.
  driver->walker.set("latitude", *latitude);
  driver->walker.set("longitude", *longitude);
  return success();
}

// Why `recorded` does not match what the form expects; empty when it does.
std::string mismatch(const Dictionary& recorded, const Dictionary& form) {
  // The distance check runs only when the form gives both coordinates; with either one missing,
  // only "order_id" is compared.
  const std::optional<double> latitude = numberOf(form["latitude"]);
  const std::optional<double> longitude = numberOf(form["longitude"]);
  if (latitude && longitude) {
    // A recorded point 1400 m from the expected one, with no "within" given, exceeds the 1000 m
    // default and yields "reported 1400 m away".
    const double within = numberOf(form["within"]).value_or(kDefaultWithinMeters);
    const double off = metersBetween(*latitude, *longitude, recorded["latitude"].doubleValue(),
                                     recorded["longitude"].doubleValue());
    if (off > within) return "reported " + std::to_string(std::lround(off)) + " m away";
  }
  // "order_id" is compared only when the form carries it, and as text, so an empty form value
  // matches a report made with an empty order id.
  if (!form["order_id"].isAbsent() && textOf(form["order_id"]) != textOf(recorded["order_id"])) {
    return "reported order_id \"" + textOf(recorded["order_id"]) + "\"";
  }
  return {};
}

ScriptedReply expectReport(DispatchState& state, const Dictionary& form) {
  // An absent "walker_id" still goes through the lookup; only the status chosen below tells that
  // case apart.
  const auto recorded = state.lastReports.find(form["walker_id"].integerValue());
  if (recorded == state.lastReports.end()) {
    return ScriptedReply::json(Dictionary{{"success", 0}, {"error", "no report"}},
                               form["walker_id"].isAbsent() ? kBadRequestStatus : kMismatchStatus);
  }
  const std::string why = mismatch(recorded->second, form);
  // On a match, the report itself goes back as "data", just as it does with a mismatch.
  if (why.empty()) return success(recorded->second);
  return ScriptedReply::json(Dictionary{{"success", 0}, {"error", why}, {"data", recorded->second}},
                             kMismatchStatus);
}

}  // namespace

// A finite number, sent as a number or as a whole text of one.
std::optional<double> numberOf(const Value& field) {
  // A number field is returned as it is; a text must parse whole: "31.2" gives 31.2, while
  // "31.2x", "" or "inf" give none.
  if (field.isNumber()) return field.doubleValue();
  if (!field.isText()) return std::nullopt;
  const std::string& text = field.text();
  double parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(parsed)) {
    return std::nullopt;
  }
  return parsed;
}

// Great-circle distance (haversine).
double metersBetween(double latitude1, double longitude1, double latitude2, double longitude2) {
  // Two points 0.01 degrees of latitude apart come out at 0.01 × π/180 × the radius, about 1112 m.
  const double dLatitude = radians(latitude2 - latitude1);
  const double dLongitude = radians(longitude2 - longitude1);
  const double a = std::pow(std::sin(dLatitude / 2), 2) + std::cos(radians(latitude1)) *
                                                              std::cos(radians(latitude2)) *
                                                              std::pow(std::sin(dLongitude / 2), 2);
  return 2 * kEarthRadiusMeters * std::asin(std::sqrt(a));
}

void addReportRoutes(Routes& routes) {
  routes.emplace("/walker/report", report);
  routes.emplace("/standin/expect-report", expectReport);
}

}  // namespace standin
