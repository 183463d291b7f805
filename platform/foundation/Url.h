// Url: an address. Made from a text only when the text is a well-formed URL reference
// (RFC 3986): nothing but the characters an address may hold, every "%" followed by two
// hexadecimal digits, at most one "#", and a scheme, when there is one, of a letter followed by
// letters, digits, "+", "-" or ".". Like the platform's conversion it never repairs a text: one
// with a blank, a quote or a character beyond ASCII is no address and must be escaped first.
//
//   if (std::optional<Url> address = Url::fromString(text)) app.openURL(address->text());
//
// A plain value; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Url final {
 public:
  // None when the text is empty or not a well-formed URL.
  static std::optional<Url> fromString(std::string_view text);

  // The address as written.
  const std::string& text() const { return text_; }
  // The scheme in lower case ("tel", "https"); empty for a relative address.
  std::string scheme() const;

  bool operator==(const Url&) const = default;

 private:
  explicit Url(std::string text) : text_(std::move(text)) {}

  std::string text_;
};

}  // namespace platform
