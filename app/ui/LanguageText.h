// LanguageText: an interface text of the language tables as the screens show it: the empty text
// for a key the user's table lacks.
//
//   button->setTitle(LanguageText::of("GetCAPTCHA"), ControlState::Normal);   // "获取验证码"
#pragma once

#include <string>
#include <string_view>

class LanguageText final {
 public:
  LanguageText() = delete;

  static std::string of(std::string_view key);
};
