// PushMessage: what the application reads from a push payload: the content under
// "varlo-content", its code ("msgCode") and its send time ("time", "yyyy-MM-dd HH:mm:ss" in the
// device's time zone), and whether the message is fresh enough to act on.
//
//   auto message = PushMessage::fromPayload(payload);
//   if (message && message->isFresh(RunLoop::main().now())) handle(message->code);
//
// Members of the wrong shape count as empty: a content that is no dictionary is no message, a
// time that is no text is missing, a code that is not numeric is 0. Main thread only.
#pragma once

#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"

struct PushMessage {
  // The oldest message acted on is this many whole seconds old.
  static constexpr int kMaxAgeSeconds = 1799;

  int code = 0;
  platform::Dictionary content;
  // Absent when the content has no time or it does not parse.
  std::optional<platform::Date> time;

  // None when the payload has no content or an empty one.
  static std::optional<PushMessage> fromPayload(const platform::Dictionary& payload);

  // The time parsed and its age (seconds to `now`, truncated toward zero) is at most
  // kMaxAgeSeconds; a time in the future is fresh.
  bool isFresh(platform::Date now) const;
};
