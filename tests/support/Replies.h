// Replies: the dispatch server's reply envelope, as the tests answer requests with it.
//
//   transport_->reply(index, support::success(Dictionary{{"order", order}}));
//   answer("walker/check-state", support::json(support::refusal(4003)));
#pragma once

#include <string>
#include <utility>

#include "platform/foundation/Json.h"
#include "platform/foundation/Value.h"

namespace support {

// A success: "success" 1 and that "data"; no "data" member when it is absent.
inline platform::Value success(platform::Value data = platform::Value()) {
  platform::Dictionary reply{{"success", 1}};
  if (!data.isAbsent()) reply.set("data", std::move(data));
  return reply;
}

// A refusal: "success" 0 and that "error_code".
inline platform::Value refusal(int code) {
  return platform::Dictionary{{"success", 0}, {"error_code", code}};
}

// The reply as the body the server sends.
inline std::string json(const platform::Value& reply) {
  return platform::Json::write(reply);
}

}  // namespace support
