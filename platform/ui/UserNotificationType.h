// UserNotificationType: the kinds of alert a push may bring (badge, sound, alert), combined as
// flags; all three together are the value 7.
//
//   auto types = UserNotificationType::Badge | UserNotificationType::Sound |
//                UserNotificationType::Alert;
#pragma once

#include "platform/ui/Bitmask.h"

namespace platform::ui {

enum class UserNotificationType : unsigned {
  None = 0,
  Badge = 1 << 0,
  Sound = 1 << 1,
  Alert = 1 << 2,
};
template <>
struct EnableBitmask<UserNotificationType> : std::true_type {};

}  // namespace platform::ui
