/*
 * Looks a key up without building a string, through the map's transparent comparator.
 */
#include "app/ui/LanguageContent.h"

std::optional<std::string> LanguageContent::getString(std::string_view key) const {
  const auto found = m_contentDic.find(key);
  if (found == m_contentDic.end()) return std::nullopt;
  return found->second;
}
