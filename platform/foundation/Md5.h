// Md5: the MD5 digest (RFC 1321) as 32 upper-case hexadecimal digits.
//
// For naming uploads and the like, not for security.
//
//   std::string key = Md5::hex("abc");   // "900150983CD24FB0D6963F7D28E17F72"
//
// Thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform::Md5 {

// Of every byte of the text (UTF-8), zero bytes included. Empty only when the crypto library
// offers no MD5 (a FIPS-only configuration).
std::string hex(std::string_view text);
std::string hex(const Bytes& bytes);

}  // namespace platform::Md5
