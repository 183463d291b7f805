// DispatchData: the stand-in server's drivers and their orders, kept in memory, and its answers to
// "/walker/login" and "/walker/register" in the dispatch server's reply envelope. A scripted reply
// for the same path still wins (StandinServer asks here only when none is scripted).
//
//   DispatchData data;                                   // the default drivers below
//   data.addDriver({.password = "pw", .walker = {{"id", 9}, {"phone", "13700000000"}},
//                   .orders = {order}});
//   auto reply = data.answer("/walker/login", {{"phone", "13700000000"}, {"password", "pw"}});
//
// The default drivers, for the demo: "13800000000" (password "123456", 王师傅, freight car type 1)
// has a freight order under way (101, status 4) and an older finished and rated one (100, status
// 8); "13900000000" (password "123456", 李师傅) has none. Login refusals: "4005" for an unknown
// phone, "4007" for a wrong password. Registration takes the SMS code kVerifyCode ("4008"
// otherwise) and a phone not yet registered ("4006" otherwise). Any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/standin-server/StandinServer.h"

namespace standin {

struct Driver {
  std::string password{};
  // The login reply's "walker": "id", "phone", "name", "token" and the profile's fields.
  platform::Dictionary walker{};
  // The login reply's "orders".
  platform::List orders{};
  // The login reply's "account" ("alipay_account", "account_name"); none when empty.
  platform::Dictionary account{};
};

class DispatchData final {
 public:
  static constexpr std::string_view kVerifyCode = "1234";

  // With the default drivers.
  DispatchData();
  DispatchData(const DispatchData&) = delete;
  DispatchData& operator=(const DispatchData&) = delete;

  // Adds the driver, replacing one with the same "phone".
  void addDriver(Driver driver);
  std::optional<Driver> driverWithPhone(std::string_view phone) const;

  // The answer for a request to `path` with the decoded `form`; none for other paths.
  std::optional<ScriptedReply> answer(std::string_view path, const platform::Dictionary& form);

 private:
  // mutex_ held.
  const Driver* find(std::string_view phone) const;
  ScriptedReply login(const platform::Dictionary& form) const;
  ScriptedReply registration(const platform::Dictionary& form);

  mutable std::mutex mutex_;
  std::vector<Driver> drivers_;
  std::int64_t next_walker_id_ = 100;
};

}  // namespace standin
