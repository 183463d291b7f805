#include "account/FormFields.h"

#include <utility>

std::string FormFields::textOf(const std::weak_ptr<platform::ui::TextField>& field) {
  const auto shown = field.lock();
  return shown ? shown->text() : std::string();
}

void FormFields::setLightPlaceholder(platform::ui::TextField& field, std::string text) {
  field.setAttributedPlaceholder(
      {{.text = std::move(text), .color = kLightPlaceholderColor, .font = {}}});
}
