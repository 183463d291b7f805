// LanguageManager: the interface texts in the user's language. The first preferred language
// chooses the table: exactly "zh-Hans" or "zh-Hans-CN" reads the simplified Chinese one, anything
// else (traditional Chinese, another region, another case, no language at all) the English one.
//
//   title->setText(LanguageManager::getString("Home").value_or(""));   // "主界面" or "Home"
//
// The choice is made on every call, so a change of language shows from the next text on. The two
// tables are built once, on first use, under a one-time guard; any thread may read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/LanguageContent.h"

class LanguageManager final {
 public:
  LanguageManager() = delete;

  // The text of the key in the table of the first preferred language; none when that table
  // lacks the key.
  static std::optional<std::string> getString(std::string_view key);
  // The table the list of preferred languages (most preferred first) chooses.
  static const LanguageContent& contentForLanguages(const std::vector<std::string>& languages);
};
