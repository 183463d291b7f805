// ReplyValues: the checked readings of server replies and push payloads that the listening screen
// and its cards share: an order id, and a number given as a number or as text.
//
//   if (auto id = ReplyValues::orderIdOf(userInfo["order_id"])) jumpTo(*id);
//
// Stateless; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace ReplyValues {

// The id a number names (its integer value), or a text of decimal digits; none for anything
// else.
std::optional<std::int64_t> orderIdOf(const platform::Value& value);
// A number, or a text that is a decimal number as a whole ("1", "-2", "0.5").
bool isNumeric(const platform::Value& value);
// The key an order id goes under in names and dictionaries: its full 64-bit decimal form.
std::string idKey(std::int64_t orderId);

}  // namespace ReplyValues
