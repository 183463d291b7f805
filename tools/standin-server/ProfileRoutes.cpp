/*
 * Keeps a driver's profile fields in his record in DispatchState. Scenarios get two paths that
 * find a driver by phone: one approves him, the other checks his record and photo uploads. Both
 * share namedDriver for their 400 and 404 answers. A check that finds a difference answers 409,
 * naming the first one found.
 */
#include "tools/standin-server/ProfileRoutes.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <variant>

using platform::Dictionary;
using platform::Value;

namespace standin {
namespace {

constexpr int kBadRequestStatus = 400;
constexpr int kNotFoundStatus = 404;
constexpr int kMismatchStatus = 409;

constexpr std::array<const char*, 5> kPhotoFields{"portrait", "id_card_front", "id_card_back",
                                                  "driver_num_pic", "license_pic"};
constexpr std::array<const char*, 5> kTextFields{"name", "email", "car_type_description",
                                                 "identify_card_number", "car_num"};
constexpr std::array<const char*, 2> kNumberFields{"type", "locale_id"};
// The "photos" check that also wants each photo fetched from the storage since its upload.
constexpr std::string_view kShown = "shown";

// A whole decimal text as its number; any other text as it is.
Value numberOrText(const std::string& text) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Anything from_chars does not consume whole stays text: "12" becomes 12 and "-3" becomes -3,
  // but "12a", "+3" and "" stay as they are.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return text;
  return number;
}

ScriptedReply failure(int status, const std::string& why, const Value& data = {}) {
  Dictionary body{{"success", 0}, {"error", why}};
  if (!data.isAbsent()) body.set("data", data);
  return ScriptedReply::json(body, status);
}

ScriptedReply updateProfile(DispatchState& state, const Dictionary& form) {
  Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  // Each listed field is written whether or not the form carries it. A field left out therefore
  // replaces the stored value with whatever textOf gives for an absent one.
  for (const char* field : kTextFields) driver->walker.set(field, textOf(form[field]));
  for (const char* field : kPhotoFields) driver->walker.set(field, textOf(form[field]));
  for (const char* field : kNumberFields) {
    // Numbers go through text first, so the form's 2 and "2" both become the number 2.
    driver->walker.set(field, numberOrText(textOf(form[field])));
  }
  return success();
}

// The driver the form's "phone" names, or the answer that says why there is none.
std::variant<Driver*, ScriptedReply> namedDriver(DispatchState& state, const Dictionary& form) {
  const std::string phone = textOf(form["phone"]);
  // An empty phone gets 400 before any lookup; a phone no driver has gets 404.
  if (phone.empty()) return failure(kBadRequestStatus, "no phone");
  Driver* driver = state.driverWithPhone(phone);
  if (driver == nullptr) return failure(kNotFoundStatus, "no driver with phone " + phone);
  return driver;
}

ScriptedReply approve(DispatchState& state, const Dictionary& form) {
  auto named = namedDriver(state, form);
  // The variant holds either the driver or a finished failure, and a failure is passed back as the
  // answer.
  if (auto* why = std::get_if<ScriptedReply>(&named)) return *why;
  Driver& driver = *std::get<Driver*>(named);
  driver.walker.set("is_approved", 1);
  return success(driver.walker);
}

// Why the record does not match what the form expects; empty when it does.
std::string mismatch(const DispatchState& state, const Dictionary& record, const Dictionary& form) {
  for (const auto& [field, expected] : form) {
    // "phone" names the driver and "photos" is checked below, so neither is compared with the
    // record.
    if (field == "phone" || field == "photos") continue;
    if (textOf(record[field]) != textOf(expected)) {
      return std::string(field) + " is \"" + textOf(record[field]) + "\"";
    }
  }
  const std::string photos = textOf(form["photos"]);
  if (photos.empty()) return {};
  for (const char* photo : kPhotoFields) {
    const std::string address = textOf(record[photo]);
    // Without an uploadState hook, a non-empty address counts as both stored and served, so only
    // an empty one fails.
    const UploadState upload = state.uploadState ? state.uploadState(address)
                                                 : UploadState{!address.empty(), !address.empty()};
    if (!upload.stored) return std::string(photo) + " \"" + address + "\" is no stored upload";
    // Any other "photos" value, such as "uploaded", only asks that each upload be stored.
    if (photos == kShown && !upload.served) {
      return std::string(photo) + " \"" + address + "\" was never fetched";
    }
  }
  return {};
}

ScriptedReply expectProfile(DispatchState& state, const Dictionary& form) {
  auto named = namedDriver(state, form);
  if (auto* why = std::get_if<ScriptedReply>(&named)) return *why;
  const Dictionary& record = std::get<Driver*>(named)->walker;
  const std::string why = mismatch(state, record, form);
  // The record goes out with the 409 too, so the scenario can see every stored value.
  return why.empty() ? success(record) : failure(kMismatchStatus, why, record);
}

}  // namespace

void addProfileRoutes(Routes& routes) {
  routes.emplace("/walker/update-profile", updateProfile);
  routes.emplace("/standin/approve", approve);
  routes.emplace("/standin/expect-profile", expectProfile);
}

}  // namespace standin
