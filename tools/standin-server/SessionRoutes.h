// SessionRoutes: the stand-in server's answers to the session paths.
// - "/walker/message-verify" texts the code kVerifyCode to "phone" ("4005" without one) and
//   answers a new "verify_id" for it.
// - "/walker/login": the driver and his orders; "4005" for an unknown phone, "4007" for a wrong
//   password.
// - "/walker/register" takes a "verify_id" handed out for the same phone with its code ("4008"
//   otherwise) and a phone not yet registered ("4006" otherwise); the new driver, not approved
//   yet, logs in with the password he chose.
// - "/walker/reset-password" takes a known phone ("4005"), a "verify_id" handed out for it with its
//   code ("4008") and a new password that is not empty ("4007"), which replaces the old one.
// A "verify_id" serves one registration, reset, Alipay binding or withdrawal.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tools/standin-server/DispatchState.h"

namespace standin {

constexpr std::string_view kVerifyCode = "1234";

void addSessionRoutes(Routes& routes);

// The "verify_id" the form sends back when it was handed out for `phone` and the form carries its
// code ("verify_code"); none otherwise. The caller erases it from the state once it has served.
std::optional<std::int64_t> verificationFor(const DispatchState& state, std::string_view phone,
                                            const platform::Dictionary& form);

}  // namespace standin
