/*
 * Gives a field a placeholder in the light colour shared by the account forms, with the default
 * font.
 */
#include "account/FormFields.h"

#include <utility>

void FormFields::setLightPlaceholder(platform::ui::TextField& field, std::string text) {
  field.setAttributedPlaceholder(
      {{.text = std::move(text), .color = kLightPlaceholderColor, .font = {}}});
}
