// FieldText: the text a form field or a list shows for a stored or received value: a text as it
// is, a number in its text form (12 gives "12", 12.5 gives "12.5"), and the empty text for an
// absent or null value, never "(null)" or "<null>".
//
//   txtUserName->setText(FieldText::of(UserDefaults::standard().objectForKey("name")));
//
// Stateless.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

namespace FieldText {

std::string of(const platform::Value& value);

}  // namespace FieldText
