/*
 * Reads a push payload into a PushMessage and judges the message's age against a clock passed in.
 */
#include "app/PushMessage.h"

#include <cmath>
#include <string>

#include "app/model/ServerTime.h"
#include "app/ui/CRBoostDate.h"

namespace {

constexpr const char* kContentKey = "varlo-content";

}  // namespace

std::optional<PushMessage> PushMessage::fromPayload(const platform::Dictionary& payload) {
  const platform::Dictionary& content = payload[kContentKey].dictionary();
  if (content.empty()) return std::nullopt;
  const platform::Value& time = content["time"];
  std::optional<std::string> time_text;
  if (time.isText()) time_text = time.text();
  return PushMessage{
      .code = content["msgCode"].intValue(),
      .content = content,
      .time = CRBoost::date::dateWithString(time_text, std::string(ServerTime::kPattern))};
}

bool PushMessage::isFresh(platform::Date now) const {
  // A missing time is never fresh; an age of 1799.9 seconds truncates to 1799 and passes, 1800
  // fails, and a negative age passes.
  return time && std::trunc(now - *time) <= kMaxAgeSeconds;
}
