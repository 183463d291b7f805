// GeocodingReplies: the stand-in server's default answers to the geocoder's questions, so that
// the demo finds an address without a script. "/geocoder/reverse?lat=..&lon=.." answers the
// nearest city of a small table, and "/geocoder/search?q=.." the city whose name the text holds
// (no placemark when none does), each as one placemark named "测试地址". A scripted reply for
// the same path takes precedence.
//
//   if (auto reply = GeocodingReplies::answer(path, form)) respond(*reply);
//
// Pure; any thread.
#pragma once

#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"
#include "tools/standin-server/StandinServer.h"

namespace standin::GeocodingReplies {

// The answer for a request to `path` with the decoded query `form`; none for other paths. A
// reverse question without a numeric lat and lon gets 400.
std::optional<ScriptedReply> answer(std::string_view path, const platform::Dictionary& form);

}  // namespace standin::GeocodingReplies
