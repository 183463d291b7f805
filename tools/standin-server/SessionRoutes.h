// SessionRoutes: the stand-in server's answers to "/walker/login" and "/walker/register".
// Login refusals: "4005" for an unknown phone, "4007" for a wrong password. Registration takes the
// SMS code kVerifyCode ("4008" otherwise) and a phone not yet registered ("4006" otherwise); a new
// driver is not approved yet.
#pragma once

#include <string_view>

#include "tools/standin-server/DispatchState.h"

namespace standin {

constexpr std::string_view kVerifyCode = "1234";

void addSessionRoutes(Routes& routes);

}  // namespace standin
