// Uuid: random (version 4) universally unique identifiers in their upper-case text form.
//
//   std::string id = Uuid::make();   // "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"
//
// Thread-safe.
#pragma once

#include <string>

namespace platform::Uuid {

// A new identifier "XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX" (Y one of 8, 9, A, B) from the
// operating system's random source.
std::string make();

}  // namespace platform::Uuid
