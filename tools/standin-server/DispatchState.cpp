/*
 * Implements the DispatchState lookups that the routes share, along with the reply envelope and
 * text helpers. Each lookup walks its vector linearly and returns the first match, or null. The
 * returned pointers point into the vectors, so they stay valid only until those vectors next grow
 * or shrink. signedIn combines driverWithId with a token comparison, which makes it the session
 * check for driver requests.
 */
#include "tools/standin-server/DispatchState.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormat.h"
#include "tools/standin-server/DemoData.h"

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace standin {

const Driver* DispatchState::driverWithPhone(std::string_view phone) const {
  const auto found = std::find_if(drivers.begin(), drivers.end(), [phone](const Driver& driver) {
    return driver.phone() == phone;
  });
  return found == drivers.end() ? nullptr : &*found;
}

Driver* DispatchState::driverWithPhone(std::string_view phone) {
  // Forwards to the const overload. Casting the constness away is sound here because *this is not
  // const in this overload.
  return const_cast<Driver*>(std::as_const(*this).driverWithPhone(phone));
}

Driver* DispatchState::driverWithId(std::int64_t id) {
  const auto found = std::find_if(drivers.begin(), drivers.end(),
                                  [id](const Driver& driver) { return driver.id() == id; });
  return found == drivers.end() ? nullptr : &*found;
}

Driver* DispatchState::signedIn(const Dictionary& form) {
  Driver* driver = driverWithId(form["walker_id"].integerValue());
  // The form's token is read as text and compared with the description of the walker's "token". An
  // unknown "walker_id" fails first.
  if (driver == nullptr || textOf(form["token"]) != driver->walker["token"].description()) {
    return nullptr;
  }
  return driver;
}

Dictionary* DispatchState::orderWithId(std::int64_t id) {
  const auto found = std::find_if(orders.begin(), orders.end(), [id](const Dictionary& order) {
    return order["id"].integerValue() == id;
  });
  return found == orders.end() ? nullptr : &*found;
}

List DispatchState::ordersOf(std::int64_t walkerId) const {
  List mine;
  for (const Dictionary& order : orders) {
    if (order["walker_id"].integerValue() == walkerId) mine.emplace_back(order);
  }
  return mine;
}

Dictionary DispatchState::ownerOf(const Dictionary& order) const {
  // An owner embedded in the order wins over the owners table. An id the table lacks yields a
  // record holding only that id, e.g. {"id": 42}.
  if (order["owner"].isDictionary()) return order["owner"].dictionary();
  const std::int64_t id = order["owner_id"].integerValue();
  const auto found = std::find_if(owners.begin(), owners.end(), [id](const Dictionary& owner) {
    return owner["id"].integerValue() == id;
  });
  return found != owners.end() ? *found : Dictionary{{"id", id}};
}

ScriptedReply success(const Value& data) {
  Dictionary body{{"success", 1}};
  body.set("data", data);
  return ScriptedReply::json(body);
}

ScriptedReply refusal(int code) {
  return ScriptedReply::json(Dictionary{{"success", 0}, {"error_code", code}});
}

std::string textOf(const Value& field) {
  return field.isNil() ? std::string() : field.description();
}

std::string tokenFor(std::int64_t walkerId) {
  // For walker id 9 this gives "standin-token-9", so a driver's token follows from his id alone.
  return "standin-token-" + std::to_string(walkerId);
}

std::string timestampNow() {
  // Uses the system clock, not a scenario clock, formatted with DemoData's time pattern.
  return platform::DateFormat::format(platform::SystemClock().now(), DemoData::kTimePattern);
}

}  // namespace standin
