#include "tools/standin-server/SessionRoutes.h"

#include "tools/standin-server/DemoData.h"

using platform::Dictionary;

namespace standin {
namespace {

ScriptedReply login(DispatchState& state, const Dictionary& form) {
  const Driver* driver = state.driverWithPhone(textOf(form["phone"]));
  if (driver == nullptr) return refusal(kUnknownPhone);
  if (textOf(form["password"]) != driver->password) return refusal(kWrongPassword);
  Dictionary data{{"walker", driver->walker}, {"orders", state.ordersOf(driver->id())}};
  if (!driver->account.empty()) data.set("account", driver->account);
  return success(data);
}

ScriptedReply registration(DispatchState& state, const Dictionary& form) {
  if (textOf(form["verify_code"]) != kVerifyCode) return refusal(kWrongCode);
  const std::string phone = textOf(form["phone"]);
  if (phone.empty() || state.driverWithPhone(phone) != nullptr) return refusal(kPhoneTaken);
  const std::int64_t id = ++state.nextWalkerId;
  Dictionary walker = DemoData::walkerRecord(id, phone, textOf(form["name"]));
  walker.set("portrait", form["portrait"]);
  walker.set("is_approved", 0);
  state.drivers.push_back({.password = textOf(form["password"]), .walker = walker});
  return ScriptedReply::json(Dictionary{
      {"success", 1}, {"name", walker["name"]}, {"data", Dictionary{{"walker_id", id}}}});
}

}  // namespace

void addSessionRoutes(Routes& routes) {
  routes.emplace("/walker/login", login);
  routes.emplace("/walker/register", registration);
}

}  // namespace standin
