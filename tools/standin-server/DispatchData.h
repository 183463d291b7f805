// DispatchData: the stand-in server's dispatch side: its state (DemoData's at start) and the routes
// that answer from it in the dispatch server's reply envelope, one area of the server per file
// (SessionRoutes, ...). A scripted reply for the same path still wins (StandinServer asks here only
// when none is scripted).
//
//   DispatchData data;                                   // DemoData's drivers and orders
//   data.addDriver({.password = "pw", .walker = {{"id", 9}, {"phone", "13700000000"}},
//                   .orders = {order}});
//   auto reply = data.answer("/walker/login", {{"phone", "13700000000"}, {"password", "pw"}});
//
// Any thread: each answer runs under one lock.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"
#include "tools/standin-server/DispatchState.h"
#include "tools/standin-server/SessionRoutes.h"
#include "tools/standin-server/StandinServer.h"

namespace standin {

class DispatchData final {
 public:
  DispatchData();
  DispatchData(const DispatchData&) = delete;
  DispatchData& operator=(const DispatchData&) = delete;

  // Adds the driver and his orders, replacing a driver with the same "phone" and that driver's
  // orders.
  void addDriver(Driver driver);
  // The driver with his orders.
  std::optional<Driver> driverWithPhone(std::string_view phone) const;

  // How the profile check learns what the server's storage knows of a photo's address.
  void setUploadState(std::function<UploadState(std::string_view address)> lookup);

  // The answer for a request to `path` with the decoded `form`; none for paths without a route.
  std::optional<ScriptedReply> answer(std::string_view path, const platform::Dictionary& form);

 private:
  mutable std::mutex mutex_;
  DispatchState state_;
  Routes routes_;
};

}  // namespace standin
