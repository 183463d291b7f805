// FormFields: what the account forms do alike with their text fields: read a field that may be
// gone, and show the light placeholders of the forms on a dark background (white level 0.85).
//
//   if (FormFields::textOf(txtCode_).empty()) return kNoCode;
//   FormFields::setLightPlaceholder(*txtPhone_, "请输入手机号码");
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/TextField.h"

class FormFields final {
 public:
  static constexpr platform::ui::Color kLightPlaceholderColor =
      platform::ui::Color::withWhite(0.85, 1.0);

  FormFields() = delete;

  // The field's text; empty for a field that is not there.
  static std::string textOf(const std::weak_ptr<platform::ui::TextField>& field);
  static void setLightPlaceholder(platform::ui::TextField& field, std::string text);
};
