// answered(): what the stand-in server's dispatch side answers a path and form, parsed; and
// signedInAs(): the form of a request a driver of the data set signs with his id and token.
//
//   const Value reply = answered(data, "/walker/order-detail", signedInAs(1, {{"order_id", 101}}));
//   EXPECT_EQ(reply["success"], Value(1));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"
#include "tools/standin-server/DispatchData.h"
#include "tools/standin-server/DispatchState.h"

namespace standin {

// The parsed body of the answer, which must have `status`; absent when there was none.
inline platform::Value answered(DispatchData& data, std::string_view path,
                                const platform::Dictionary& form, int status = 200) {
  const std::optional<ScriptedReply> reply = data.answer(path, form);
  if (!reply) return platform::Value();
  EXPECT_EQ(reply->status, status) << path;
  EXPECT_EQ(reply->contentType, "application/json");
  return platform::Json::parse(reply->body).value_or(platform::Value());
}

// The driver's "walker_id" and "token", with the further fields.
inline platform::Dictionary signedInAs(std::int64_t walkerId, platform::Dictionary more = {}) {
  platform::Dictionary form{{"walker_id", std::to_string(walkerId)}, {"token", tokenFor(walkerId)}};
  for (const auto& [key, value] : more) form.set(key, value);
  return form;
}

}  // namespace standin
