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
// A "verify_id" serves one registration or reset.
#pragma once

#include <string_view>

#include "tools/standin-server/DispatchState.h"

namespace standin {

constexpr std::string_view kVerifyCode = "1234";

void addSessionRoutes(Routes& routes);

}  // namespace standin
