// answered(): what the stand-in server's dispatch side answers a path and form, parsed.
//
//   const Value reply = answered(data, "/walker/login", {{"phone", "13800000000"}});
//   EXPECT_EQ(reply["success"], Value(1));
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/foundation/Json.h"
#include "tools/standin-server/DispatchData.h"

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

}  // namespace standin
