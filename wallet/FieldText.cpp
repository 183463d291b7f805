/*
 * Helpers between server values and labels or fields. shown and fixed2 make display text.
 * firstCharacters cuts by the characters TextInput splits out rather than by bytes. put and typed
 * treat an unconnected outlet as nothing to write and nothing typed.
 */
#include "wallet/FieldText.h"

#include <cstdio>

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"

namespace FieldText {

std::string shown(const platform::Value& value) {
  if (value.isText()) return value.text();
  if (value.isNumber()) return value.description();
  return {};
}

std::string fixed2(double number) {
  char text[512];  // the largest double in "%.2f" needs 312
  std::snprintf(text, sizeof text, "%.2f", number);
  return text;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
  std::string first;
  std::size_t taken = 0;
  for (const std::string& character : platform::ui::TextInput::characters(text)) {
    // taken counts the characters kept; with count 0 the first character breaks at once, giving an
    // empty text.
    if (taken++ == count) break;
    first += character;
  }
  return first;
}

void put(const std::weak_ptr<platform::ui::Label>& label, std::string text) {
  if (auto shown = label.lock()) shown->setText(std::move(text));
}

std::string typed(const std::weak_ptr<platform::ui::TextField>& field) {
  const auto shown = field.lock();
  return shown != nullptr ? shown->text() : std::string();
}

}  // namespace FieldText
