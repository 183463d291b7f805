// Json: JSON text to Value and back.
//
//   std::optional<Value> reply = Json::parse(body);   // nullopt: not valid JSON
//   std::string body = Json::write(*reply);            // compact, members in their order
//   std::string shown = Json::writePretty(*reply);     // one element a line, two-space indent
//
// Parsing (simdjson, straight into Values) keeps the kinds apart (1 is an integer, 1.0 a double,
// true a bool; an integer beyond the 64-bit range becomes a double), keeps member order and lets
// a repeated key's last value win in its first place. Text that is not valid UTF-8, an empty or
// blank body and nesting deeper than kMaxValueDepth are refused: what an empty body means is the
// caller's decision, and the depth limit keeps any reply from exhausting the stack of the
// recursive Value operations.
//
// Writing skips absent members (absent list elements and an absent root are null), writes bytes
// as base64 text, objects as their description text and non-finite doubles as null. Doubles keep
// a fraction or exponent ("1.0") so that they read back as doubles.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform::Json {

std::optional<Value> parse(std::string_view text);
std::string write(const Value& value);
// The platform's pretty form: each element on its own line, indented two spaces per level,
// members written as "key" : value.
std::string writePretty(const Value& value);

}  // namespace platform::Json
