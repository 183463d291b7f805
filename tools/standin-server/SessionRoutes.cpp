/*
 * Serves sign-in, verification codes, registration and password reset against DispatchState.
 * messageVerify() hands out rising verify ids and records in state.verifications the phone each
 * was sent to. registration() and resetPassword() then call verificationFor() to match the id, the
 * phone and the fixed code, and they erase the id only after every other check has passed, so a
 * refused request leaves it usable. registration() appends a newcomer driver under the next walker
 * id, whom login() then finds by phone.
 */
#include "tools/standin-server/SessionRoutes.h"

#include <cstdint>
#include <optional>
#include <string>

#include "tools/standin-server/DemoData.h"

using platform::Dictionary;

namespace standin {
namespace {

ScriptedReply login(DispatchState& state, const Dictionary& form) {
  const Driver* driver = state.driverWithPhone(textOf(form["phone"]));
  if (driver == nullptr) return refusal(kUnknownPhone);
  if (textOf(form["password"]) != driver->password) return refusal(kWrongPassword);
  Dictionary data{{"walker", driver->walker}, {"orders", state.ordersOf(driver->id())}};
  // "account" is added only when the driver has one; otherwise the key is left out of the reply.
  if (!driver->account.empty()) data.set("account", driver->account);
  return success(data);
}

ScriptedReply messageVerify(DispatchState& state, const Dictionary& form) {
  const std::string phone = textOf(form["phone"]);
  if (phone.empty()) return refusal(kUnknownPhone);
  // Post-increment: with nextVerifyId at 1, this hands out 1 and leaves 2 for the next code.
  const std::int64_t id = state.nextVerifyId++;
  state.verifications[id] = phone;
  return success(Dictionary{{"verify_id", id}});
}

ScriptedReply registration(DispatchState& state, const Dictionary& form) {
  const std::optional<std::int64_t> verified = verificationFor(state, textOf(form["phone"]), form);
  // The code is checked before the phone, so a wrong code for a taken phone gets kWrongCode rather
  // than kPhoneTaken.
  if (!verified) return refusal(kWrongCode);
  const std::string phone = textOf(form["phone"]);
  if (phone.empty() || state.driverWithPhone(phone) != nullptr) return refusal(kPhoneTaken);
  state.verifications.erase(*verified);
  // Pre-increment: with nextWalkerId at 3, the new driver gets 4, and the counter keeps that id.
  const std::int64_t id = ++state.nextWalkerId;
  // He has told the service nothing but his phone yet: his profile awaits completion.
  Dictionary walker = DemoData::newcomerRecord(id, phone);
  walker.set("name", textOf(form["name"]));
  walker.set("portrait", textOf(form["portrait"]));
  // Only the password and the record are set; every other Driver field keeps its default.
  state.drivers.push_back({.password = textOf(form["password"]), .walker = walker});
  // The chosen name is echoed at the top level, next to "data".
  return ScriptedReply::json(Dictionary{
      {"success", 1}, {"name", walker["name"]}, {"data", Dictionary{{"walker_id", id}}}});
}

ScriptedReply resetPassword(DispatchState& state, const Dictionary& form) {
  Driver* driver = state.driverWithPhone(textOf(form["phone"]));
  // The checks run in a fixed order: unknown phone, then code, then empty password. The
  // verification is spent only once all three have passed.
  if (driver == nullptr) return refusal(kUnknownPhone);
  const std::optional<std::int64_t> verified = verificationFor(state, textOf(form["phone"]), form);
  if (!verified) return refusal(kWrongCode);
  const std::string password = textOf(form["password"]);
  if (password.empty()) return refusal(kWrongPassword);
  state.verifications.erase(*verified);
  driver->password = password;
  return success();
}

}  // namespace

std::optional<std::int64_t> verificationFor(const DispatchState& state, std::string_view phone,
                                            const Dictionary& form) {
  // The id is compared as decimal text, so "07" does not match the verification 7; each entry is
  // scanned until one matches both id and phone.
  if (textOf(form["verify_code"]) != kVerifyCode) return std::nullopt;
  const std::string sent = textOf(form["verify_id"]);
  for (const auto& [id, sentTo] : state.verifications) {
    if (std::to_string(id) == sent && sentTo == phone) return id;
  }
  return std::nullopt;
}

void addSessionRoutes(Routes& routes) {
  routes.emplace("/walker/message-verify", messageVerify);
  routes.emplace("/walker/login", login);
  routes.emplace("/walker/register", registration);
  routes.emplace("/walker/reset-password", resetPassword);
}

}  // namespace standin
