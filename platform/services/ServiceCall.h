// ServiceCall: one call a service stand-in received, with its arguments, kept so that tests and
// the device can see what the application asked of the outside services. Arguments may hold
// service keys: they stay in memory and are never printed.
//
//   EXPECT_EQ(Analytics::shared().calls().back(),
//             (ServiceCall{"beginLogPageView", {Value("BaseVC")}}));
#pragma once

#include <string>

#include "platform/foundation/Value.h"

namespace platform::services {

struct ServiceCall {
  std::string name;
  List arguments;
  bool operator==(const ServiceCall&) const = default;
};

}  // namespace platform::services
