// ChineseSimplifiedContent: the interface texts in simplified Chinese.
//
//   ChineseSimplifiedContent().getString("Home");   // "主界面"
#pragma once

#include "app/ui/LanguageContent.h"

class ChineseSimplifiedContent final : public LanguageContent {
 public:
  ChineseSimplifiedContent();
};
