/*
 * Picks a language table on every call. getString() reads the preferred languages, and
 * contentForLanguages() turns the first of them into an index into the pair of tables built once.
 */
#include "app/ui/LanguageManager.h"

#include <array>
#include <memory>

#include "app/ui/ChineseSimplifiedContent.h"
#include "app/ui/EnglishContent.h"
#include "platform/foundation/Bundle.h"

namespace {

constexpr std::size_t kChinese = 0;
constexpr std::size_t kEnglish = 1;

using Contents = std::array<std::unique_ptr<const LanguageContent>, 2>;

// Built on first use; a function-local static is initialised exactly once, even across threads.
const Contents& Singleton() {
  static const Contents contents{std::make_unique<ChineseSimplifiedContent>(),
                                 std::make_unique<EnglishContent>()};
  return contents;
}

bool readsChinese(const std::vector<std::string>& languages) {
  if (languages.empty()) return false;
  const std::string& first = languages.front();
  // The comparison is exact, so "zh-hans" or "zh-Hans-TW" falls to English.
  return first == "zh-Hans" || first == "zh-Hans-CN";
}

}  // namespace

std::optional<std::string> LanguageManager::getString(std::string_view key) {
  return contentForLanguages(platform::Bundle::preferredLanguages()).getString(key);
}

const LanguageContent& LanguageManager::contentForLanguages(
    const std::vector<std::string>& languages) {
  // A false test, which includes an empty list, gives index 1, the English table.
  return *Singleton()[readsChinese(languages) ? kChinese : kEnglish];
}
