/*
 * Turns a key the user's table lacks into the empty text.
 */
#include "app/ui/LanguageText.h"

#include "app/ui/LanguageManager.h"

std::string LanguageText::of(std::string_view key) {
  return LanguageManager::getString(key).value_or("");
}
