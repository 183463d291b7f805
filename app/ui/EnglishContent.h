// EnglishContent: the interface texts in English. Rows only the Chinese table has ("HelpMeBuy",
// "HelpMeSend", "NowCallCar") read as none here.
//
//   EnglishContent().getString("Home");   // "Home"
#pragma once

#include "app/ui/LanguageContent.h"

class EnglishContent final : public LanguageContent {
 public:
  EnglishContent();
};
