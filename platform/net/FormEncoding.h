// Form encoding (application/x-www-form-urlencoded) and address escaping.
//
// Keys and values are percent-encoded as UTF-8; only A-Z a-z 0-9 - . _ ~ stay as they are, so a
// space leaves as "%20" and "+", "&", "=" as "%2B", "%26", "%3D". A value is sent as its "%@" text
// form; fields leave in the dictionary's order.
//
//   std::string body = FormEncoding::encode({{"phone", "138 0000"}, {"lat",
//   Value::ofFloat(31.2f)}}); Dictionary form = FormEncoding::decode(body);   // texts, in the
//   order sent
#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform::FormEncoding {

// "key=value&key=value" for the form.
std::string encode(const Dictionary& form);
// The fields of an encoded form as texts, in order; "+" reads as a space. A repeated key keeps its
// first place and its last value.
Dictionary decode(std::string_view encoded);

// Escapes every byte of the UTF-8 text except the unreserved characters.
std::string percentEncode(std::string_view text);
// Undoes percent-encoding; "+" reads as a space, a malformed "%" sequence stays as it is.
std::string percentDecode(std::string_view text);

// Escapes what may not stand in an address (spaces, quotes, non-ASCII bytes...) and keeps the
// address's own punctuation (: / ? # [ ] @ ! $ & ' ( ) * + , ; =) and "%XX" escapes already there.
std::string percentEscapeUrl(std::string_view url);

}  // namespace platform::FormEncoding
