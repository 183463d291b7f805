#include "app/PushMessage.h"

#include <cmath>
#include <string>

#include "app/ui/CRBoostDate.h"

namespace {

constexpr const char* kContentKey = "varlo-content";
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

}  // namespace

std::optional<PushMessage> PushMessage::fromPayload(const platform::Dictionary& payload) {
  const platform::Dictionary& content = payload[kContentKey].dictionary();
  if (content.empty()) return std::nullopt;
  const platform::Value& time = content["time"];
  std::optional<std::string> time_text;
  if (time.isText()) time_text = time.text();
  return PushMessage{.code = content["msgCode"].intValue(),
                     .content = content,
                     .time = CRBoost::date::dateWithString(time_text, kTimeFormat)};
}

bool PushMessage::isFresh(platform::Date now) const {
  return time && std::trunc(now - *time) <= kMaxAgeSeconds;
}
