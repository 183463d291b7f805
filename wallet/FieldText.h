// FieldText: how the wallet and history screens turn a server value into what a label shows.
//
//   label->setText(FieldText::shown(record["updated_at"]));          // "" for a missing value
//   FieldText::put(lblFare, "¥" + FieldText::fixed2(fee.doubleValue()));   // "¥60.00"
//
// Stateless; put() on the main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform::ui {
class Label;
class TextField;
}  // namespace platform::ui

namespace FieldText {

// A text as it is, a number in its text form, and nothing for any other value (missing, null, a
// list or a dictionary), so that a label never reads "(null)".
std::string shown(const platform::Value& value);

// The number with two decimals ("%.2f").
std::string fixed2(double number);

// The first `count` characters of the text; the whole text when it is shorter.
std::string firstCharacters(std::string_view text, std::size_t count);

// Shows the text in the label of an outlet, when the outlet is connected.
void put(const std::weak_ptr<platform::ui::Label>& label, std::string text);
// What the field of an outlet holds; empty when the outlet is not connected.
std::string typed(const std::weak_ptr<platform::ui::TextField>& field);

}  // namespace FieldText
