// PhoneCall: a call offered the way the screens offer one: a "tel:" address loaded in a web view
// of zero size added to the screen's view, which the platform turns into the dialler.
//
//   PhoneCall::call(view(), owner->phone.description());   // "tel:13800000000"
//
// Only a phone number is called: once blanks, "-", "(" and ")" are removed, digits with an
// optional leading "+". Anything else (an empty text, letters, a "tel:" address of its own) calls
// nobody. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/View.h"

namespace PhoneCall {

// The number as it is dialled; none when it is no phone number.
std::optional<std::string> dialable(std::string_view number);

// Loads "tel:<dialable number>" in a new zero-size web view added to `host`. False, and nothing
// happens, without a host or for a text that is no phone number.
bool call(const std::shared_ptr<platform::ui::View>& host, std::string_view number);
// Loads "tel:<number>", the number as it is, the same way; for a caller that has made the number
// dialable by rules of its own. False, and nothing happens, without a host or a number.
bool dial(const std::shared_ptr<platform::ui::View>& host, std::string_view number);

}  // namespace PhoneCall
