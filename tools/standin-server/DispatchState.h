// DispatchState: what the stand-in dispatch server knows (its drivers and every order), with the
// lookups its routes share, and the reply envelope they answer in. A Route answers one path from
// the decoded form; DispatchData holds the lock while a route runs, so routes read and change the
// state freely.
//
//   routes.emplace("/walker/check-state", [](DispatchState& state, const Dictionary& form) {
//     Driver* driver = state.signedIn(form);
//     if (!driver) return refusal(kLoginExpired);
//     return success(Dictionary{{"is_active", driver->walker["is_active"]}});
//   });
//
// Not thread-safe on its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/standin-server/StandinServer.h"

namespace standin {

// The dispatch server's error codes that the stand-in gives.
constexpr int kLoginExpired = 4003;
constexpr int kUnknownPhone = 4005;
constexpr int kPhoneTaken = 4006;
constexpr int kWrongPassword = 4007;
constexpr int kWrongCode = 4008;

struct Driver {
  std::string password{};
  // The login reply's "walker": "id", "phone", "name", "token" and the profile's fields.
  platform::Dictionary walker{};
  // Orders of this driver, handed to DispatchData::addDriver; the state keeps them with the
  // others, their "walker_id" set to the driver's id.
  platform::List orders{};
  // The login reply's "account" ("alipay_account", "account_name"); none when empty.
  platform::Dictionary account{};

  std::int64_t id() const { return walker["id"].integerValue(); }
  std::string phone() const { return walker["phone"].description(); }
};

// What the storage knows of a photo's address: whether it keeps an upload there, and whether it
// has served it since (an application fetched it to show it).
struct UploadState {
  bool stored = false;
  bool served = false;
};

struct DispatchState {
  std::vector<Driver> drivers;
  // Every order: "id" is its id, "walker_id" its driver's, 0 while it is offered to all.
  std::vector<platform::Dictionary> orders;
  // Each driver's last location report ("latitude", "longitude", "time", "order_id"), by id.
  std::map<std::int64_t, platform::Dictionary> lastReports;
  // The customers orders name by "owner_id": "id", "name", "portrait", "rating".
  std::vector<platform::Dictionary> owners;
  // Every withdrawal: "id", "walker_id", "status", "trans_price", "account", "account_name",
  // "updated_at".
  std::vector<platform::Dictionary> transfers;
  // The service's notices: "id", "title", "abstract", "content", "status", "icon", "created_at",
  // "updated_at".
  std::vector<platform::Dictionary> announcements;
  std::int64_t nextWalkerId = 100;
  std::int64_t nextTransferId = 1;
  std::int64_t nextAnnouncementId = 100;
  // How often the notices' picture has been served.
  std::int64_t noticePictureFetches = 0;
  // SMS codes sent: each "verify_id" handed out, with the phone its code went to.
  std::map<std::int64_t, std::string> verifications;
  std::int64_t nextVerifyId = 500;
  // What the server's storage knows of an address; unset where there is no storage (a
  // DispatchData of its own), where any address that is not empty counts as shown.
  std::function<UploadState(std::string_view address)> uploadState;

  Driver* driverWithPhone(std::string_view phone);
  const Driver* driverWithPhone(std::string_view phone) const;
  Driver* driverWithId(std::int64_t id);
  // The driver whose "walker_id" and "token" the form carries; none when they do not match.
  Driver* signedIn(const platform::Dictionary& form);
  platform::Dictionary* orderWithId(std::int64_t id);
  // The driver's orders, in the order they are kept.
  platform::List ordersOf(std::int64_t walkerId) const;
  // The order's "owner" when it carries one, else the owner its "owner_id" names, else a record
  // with that id alone.
  platform::Dictionary ownerOf(const platform::Dictionary& order) const;
};

using Route = std::function<ScriptedReply(DispatchState& state, const platform::Dictionary& form)>;
// Routes by path as received ("/walker/login").
using Routes = std::map<std::string, Route, std::less<>>;

// {"success": 1, "data": data}; without data, no "data" member.
ScriptedReply success(const platform::Value& data = {});
// {"success": 0, "error_code": code}
ScriptedReply refusal(int code);
// A form field as text; "" for a missing one.
std::string textOf(const platform::Value& field);
// "standin-token-<id>": the token a driver's login hands out.
std::string tokenFor(std::int64_t walkerId);
// The server's clock as the replies write it: "yyyy-MM-dd HH:mm:ss".
std::string timestampNow();

}  // namespace standin
