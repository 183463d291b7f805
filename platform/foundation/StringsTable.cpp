/*
 * Parses a strings table with one cursor over a string_view. parse() reads entries of the form
 * "key" [= "value"] ; with blanks and comments skipped between tokens. Any break in the format
 * makes the whole text yield nullopt.
 */
#include "platform/foundation/StringsTable.h"

namespace platform::StringsTable {

namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);  // byte-order mark
  }

  std::optional<Table> parse() {
    Table table;
    // An unclosed comment makes skipBlanks() false and leaves the cursor short of the end, so the
    // check after the loop returns nullopt.
    while (skipBlanks() && !atEnd()) {
      auto key = quoted();
      if (!key || !skipBlanks()) return std::nullopt;
      // Defaults to the key, so "key"; alone maps the key to itself.
      std::optional<std::string> value = *key;
      if (take('=')) {
        if (!skipBlanks() || !(value = quoted()) || !skipBlanks()) return std::nullopt;
      }
      if (!take(';')) return std::nullopt;
      // Overwrites, so a later duplicate key wins.
      table.insert_or_assign(std::move(*key), std::move(*value));
    }
    if (!atEnd()) return std::nullopt;
    return table;
  }

 private:
  bool atEnd() const { return position_ >= text_.size(); }
  bool take(char c) {
    if (atEnd() || text_[position_] != c) return false;
    ++position_;
    return true;
  }

  // Skips white space and comments; false on a comment that never closes.
  bool skipBlanks() {
    while (!atEnd()) {
      const std::string_view rest = text_.substr(position_);
      if (rest.starts_with("/*")) {
        const std::size_t close = rest.find("*/", 2);
        if (close == std::string_view::npos) return false;
        position_ += close + 2;
      } else if (rest.starts_with("//")) {
        const std::size_t newline = rest.find('\n');
        // A line comment with no newline runs to the end of the text.
        position_ = newline == std::string_view::npos ? text_.size() : position_ + newline + 1;
      } else if (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\n' ||
                 rest.front() == '\r') {
        ++position_;
      } else {
        return true;
      }
    }
    return true;
  }

  // "text" with its escapes resolved.
  std::optional<std::string> quoted() {
    if (!take('"')) return std::nullopt;
    std::string out;
    while (!atEnd()) {
      const char c = text_[position_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last byte leaves the string unclosed.
      if (atEnd()) break;
      const char escaped = text_[position_++];
      switch (escaped) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        default:  // \" \\ \' and any other character stand for themselves
          out += escaped;
      }
    }
    // Reached when the closing quote never comes.
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace

std::optional<Table> parse(std::string_view text) {
  return Parser(text).parse();
}

}  // namespace platform::StringsTable
