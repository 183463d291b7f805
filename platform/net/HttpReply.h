// HttpReply: how a transport turns a finished HTTP exchange into what its completion receives.
// Shared by the real transport and the fake, so both read replies alike.
//
//   HttpResult result = HttpReply::read(200, "text/html; charset=utf-8", body, {"text/html"});
//   completion(std::move(result.reply), std::move(result.error));
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpTransport.h"

namespace platform {

struct HttpResult {
  Value reply;
  std::optional<TransportError> error;
};

namespace HttpReply {

// In this order: a status outside 200-299 gives a Status error (with the body as received); a
// content type not accepted gives a ContentType error (the media type before any ";", compared
// without regard to case, must be a JSON type or an extra type; an empty body without a content
// type passes); an empty or blank body gives its text; any other body gives its parsed JSON or a
// Parse error.
HttpResult read(int status, std::string_view contentType, std::string_view body,
                const std::vector<std::string>& extraTypes);
// The body of a file: Bytes for a status from 200 to 299, a Status error for any other.
HttpResult readRaw(int status, std::string_view body);

}  // namespace HttpReply
}  // namespace platform
