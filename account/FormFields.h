// FormFields: what the account forms do alike with their text fields: show the light
// placeholders of the forms on a dark background (white level 0.85).
//
//   FormFields::setLightPlaceholder(*txtPhone_, "请输入手机号码");
//
// Main thread only.
#pragma once

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/TextField.h"

class FormFields final {
 public:
  static constexpr platform::ui::Color kLightPlaceholderColor =
      platform::ui::Color::withWhite(0.85, 1.0);

  FormFields() = delete;

  static void setLightPlaceholder(platform::ui::TextField& field, std::string text);
};
