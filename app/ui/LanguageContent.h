// LanguageContent: one language's table of interface texts, looked up by key. The tables
// themselves are its subclasses (ChineseSimplifiedContent, EnglishContent); LanguageManager picks
// one for the user's language.
//
//   EnglishContent english;
//   english.getString("Second");       // "S"
//   english.getString("NowCallCar");   // none: the English table has no such row
//
// A table does not change once made, so it may be read from any thread.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class LanguageContent {
 public:
  using Row = std::pair<const std::string, std::string>;

  virtual ~LanguageContent() = default;
  LanguageContent(const LanguageContent&) = delete;
  LanguageContent& operator=(const LanguageContent&) = delete;

  // The text under the key; none when this table lacks the key.
  std::optional<std::string> getString(std::string_view key) const;

 protected:
  explicit LanguageContent(std::initializer_list<Row> rows) : m_contentDic(rows) {}

 private:
  const std::map<std::string, std::string, std::less<>> m_contentDic;
};
